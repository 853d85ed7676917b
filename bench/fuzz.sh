#!/usr/bin/env bash
# Runs every fuzz target (tests/fuzz), or the ones named, under
# AddressSanitizer and UndefinedBehaviorSanitizer for SECONDS each (default
# 60) and prints one line per target:   target execs crashes
# Builds build-asan first, unless VELORIN_FUZZ_BUILD names a build folder
# that has the targets already. Each target keeps its corpus and the inputs
# that failed (crash-*, leak-*, timeout-*, oom-*) in <build>/fuzz/<target>/;
# the seeds in tests/fuzz/seeds/ stay untouched. The documents that the
# corpus of the Word target makes are then read by Python's zipfile too; a
# document it refuses counts as a crash. Exits 1 when any target crashed.
#   bash bench/fuzz.sh [SECONDS [TARGET…]]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
source=$PWD
targets=(puzzle_body draft_body file_name open_path docx solve_file)
[ $# -gt 1 ] && targets=("${@:2}")

build=${VELORIN_FUZZ_BUILD:-}
if [ -z "$build" ]; then
  build=$(bash scripts/build.sh asan "${targets[@]/#/fuzz_}" 2>/dev/null | tail -n 1)
fi

# Options beyond the defaults: dictionaries of the inputs' tokens, lengths
# past the server's limits for the two bodies, and for the short inputs the
# values that comparisons met (it found the NUL byte in /api/open's path).
options() {
  case "$1" in
    puzzle_body) echo "-dict=$source/tests/fuzz/puzzle_body.dict -max_len=70000" ;;
    docx | solve_file) echo "-dict=$source/tests/fuzz/puzzle_body.dict" ;;
    draft_body) echo "-dict=$source/tests/fuzz/puzzle_body.dict -max_len=20000" ;;
    open_path) echo "-dict=$source/tests/fuzz/open_path.dict -use_value_profile=1" ;;
    file_name) echo "-use_value_profile=1" ;;
  esac
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=0
for target in "${targets[@]}"; do
  work=$build/fuzz/$target
  mkdir -p "$work/corpus" "$work/failed" "$work/tmp"
  started=$work/started
  touch "$started"
  # One fuzzing job at a time, in a child process, so that a failure is kept
  # and fuzzing goes on.
  # shellcheck disable=SC2046
  TMPDIR=$work/tmp "$build/fuzz_$target" $(options "$target") -fork=1 -ignore_crashes=1 -ignore_ooms=1 \
    -ignore_timeouts=1 -timeout=10 -max_total_time="$seconds" -artifact_prefix="$work/failed/" \
    "$work/corpus" "$source/tests/fuzz/seeds/$target" >"$work/log" 2>&1 || true
  execs=$(grep -oE '^#[0-9]+' "$work/log" | tail -1 | tr -d '#')
  crashes=$(find "$work/failed" -newer "$started" -type f | wc -l)

  if [ "$target" = docx ]; then
    documents=$work/documents
    rm -rf "$documents" && mkdir -p "$documents"
    find "$work/corpus" "$source/tests/fuzz/seeds/docx" -type f -print0 |
      VELORIN_FUZZ_DOCX_OUT=$documents xargs -0 "$build/fuzz_docx" >"$work/replay.log" 2>&1 || true
    python3 "$source/tests/fuzz/check_docx.py" "$documents" 2>"$work/zipfile.log" ||
      crashes=$((crashes + $(grep -c ': ' "$work/zipfile.log" || true)))
  fi
  rm -rf "$work/tmp"
  echo "$target ${execs:-0} $crashes"
  if [ "$crashes" -gt 0 ]; then
    failed=1
    find "$work/failed" -newer "$started" -type f | sed 's/^/  failed input: /' >&2
    [ "$target" = docx ] && grep ': ' "$work/zipfile.log" | sed 's/^/  zipfile: /' >&2
  fi
done
exit $failed
