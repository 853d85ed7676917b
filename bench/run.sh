#!/usr/bin/env bash
# Runs every benchmark and prints one table (Markdown, ready for docs/benchmarks.md) of the figures a
# user meets, each beside its peer or floor measured in the same run: nginx serving the same
# bytes, Chromium printing the same page from the command line.
#
#   bash bench/run.sh           the full run: several minutes; give it a quiet machine
#   bash bench/run.sh --quick   every benchmark once, a few iterations and no peers, so that a
#                               benchmark that no longer runs fails; its figures mean nothing
#
# The benchmarks' own reports go to stderr as they run; the table goes to stdout. Needs
# `bash scripts/setup.sh --bench`; builds what is missing in build/ (BUILD_DIR names another
# build folder that has them). Everything it starts listens on loopback only, in a network
# namespace of its own (scripts/private-network.sh), and is stopped by its benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
case "${1:-}" in
  '') ;;
  --quick) quick=1 ;;
  *) echo "usage: bash bench/run.sh [--quick]" >&2; exit 2 ;;
esac

build=${BUILD_DIR:-}
if [ -z "$build" ]; then
  echo "== building the program and the benchmarks" >&2
  build=$(bash scripts/build.sh test velorin docx_bench record_bench | tail -n 1)
fi
export VELORIN_BIN=$build/velorin
[ -n "${VELORIN_PRIVATE_NETWORK:-}" ] || exec bash scripts/private-network.sh env BUILD_DIR="$build" bash bench/run.sh "$@"

results=$(mktemp -d "${TMPDIR:-/tmp}/velorin-run.XXXXXX")
trap 'rm -rf "$results"' EXIT
LOAD_BEFORE=$(cut -d' ' -f1-3 /proc/loadavg)
export LOAD_BEFORE

# step NAME COMMAND...: runs one benchmark; a failure ends the run with its name.
step() {
  local name=$1
  shift
  echo "== $name" >&2
  if ! "$@" >&2; then
    echo "bench/run.sh: $name failed" >&2
    exit 1
  fi
}

# ---- the page: build, drawing, loading, PDF ----------------------------------------------
if [ $quick -eq 1 ]; then
  step "studio page" node bench/studio-bench.mjs --quick --json="$results/studio.json"
  step "puzzle engine" node bench/engine-bench.mjs --quick --json="$results/engine.json"
  step "every word once" node bench/exactly-once.mjs --quick
  step "PDF export" node bench/pdf-bench.mjs --quick --json="$results/pdf.json"
else
  step "studio page" node bench/studio-bench.mjs --runs=15 --json="$results/studio.json"
  step "puzzle engine" node bench/engine-bench.mjs --json="$results/engine.json"
  step "every word once" node bench/exactly-once.mjs
  step "PDF export" node bench/pdf-bench.mjs --runs=5 --json="$results/pdf.json"
fi

# ---- the C++ libraries (Google Benchmark) --------------------------------------------------
if [ $quick -eq 1 ]; then
  gbench=(--benchmark_min_time=0.01)
else
  gbench=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
fi
step "Word documents" "$build/docx_bench" "${gbench[@]}" --benchmark_out_format=json --benchmark_out="$results/docx.json"
step "reading puzzles" "$build/record_bench" "${gbench[@]}"

# ---- the service, beside nginx -------------------------------------------------------------
# Each service benchmark prints its figures as text; bench/report.mjs reads them from
# service.txt (the lines it looks for are listed there). A new service benchmark is one more
# line here, appending to the same file.
# The steps are joined with && because `step` runs this where set -e does not hold.
service() {
  if [ $quick -eq 1 ]; then
    STARTS=1 DURATION=1s node bench/service-bench.mjs --quick &&
      node bench/connections-bench.mjs --quick && node bench/soak.mjs --quick && node bench/crash.mjs --quick
  else
    node bench/service-bench.mjs && node bench/connections-bench.mjs && node bench/soak.mjs && node bench/crash.mjs
  fi
}
step "service" eval 'service | tee -a "$results/service.txt"'

# ---- the app window left minimised (headed, on Xvfb) ---------------------------------------
# Its figures are not in the table. Even its shortest run takes near three minutes (35 s shown,
# then the program's own 45 s to end after the window closes), so the quick run leaves it out;
# the desktop tests in tests/e2e run the same helpers.
if [ $quick -eq 0 ]; then
  step "minimised window" env MINUTES=3 GRACE=10 node bench/background-window.mjs
fi

# ---- the table -----------------------------------------------------------------------------
echo >&2
node bench/report.mjs "$results" $([ $quick -eq 1 ] && echo --quick)
