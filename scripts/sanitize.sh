#!/usr/bin/env bash
# The sanitizer stage of the test run (scripts/test.sh runs it last):
#   build-asan: AddressSanitizer and UndefinedBehaviorSanitizer; the unit
#               tests, the service tests, and 20 seconds of every fuzz target
#   build-tsan: ThreadSanitizer; the service tests
# Every report is written to a file in <build>/reports; any report fails the
# stage, also one from a program that a passing test started.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

build() {  # purpose, targets…
  local folder
  folder=$(bash scripts/build.sh "$@" | tail -n 1)
  rm -rf "$folder/reports" && mkdir -p "$folder/reports"
}
build asan
build tsan velorin

status=0
(
  export ASAN_OPTIONS=log_path=$root/build-asan/reports/asan:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1
  export UBSAN_OPTIONS=log_path=$root/build-asan/reports/ubsan:print_stacktrace=1:halt_on_error=1
  cd build-asan
  bash ../scripts/private-network.sh ctest --output-on-failure --timeout 1500 -j2 -E '^(web|e2e/.*|windows_platform)$'
) || status=1
(
  export TSAN_OPTIONS=log_path=$root/build-tsan/reports/tsan:second_deadlock_stack=1
  cd build-tsan
  bash ../scripts/private-network.sh ctest --output-on-failure --timeout 1500 -j2 -R '^service/'
) || status=1

for report in build-asan/reports/* build-tsan/reports/*; do
  [ -e "$report" ] || continue
  echo "== sanitizer report $report"
  cat "$report"
  status=1
done
[ $status -eq 0 ] && echo "sanitizers: no reports"
exit $status
