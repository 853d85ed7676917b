#!/usr/bin/env bash
# Runs a command in a network namespace of its own that has only the loopback
# interface, so that the program's fixed port 47820 is its own there and
# nothing it starts reaches past this machine. Anything that starts the
# program (the tests, the benchmarks, the screenshots) runs through this.
#   bash scripts/private-network.sh [--own] COMMAND [ARGUMENT...]
# Root makes the namespace with unshare -n, anyone else through a user
# namespace where the system allows one; where neither can be had, the
# command runs on the host's loopback, with a warning. A command already
# inside such a namespace runs as it is, unless --own asks for a namespace of
# its own inside that one: the test run gives one to each test file that
# starts the program, so that the files run side by side. Where no namespace
# can be had, the --own commands take turns on the one port instead.
set -euo pipefail
own=
if [ "${1:-}" = --own ]; then own=1; shift; fi
[ $# -gt 0 ] || { echo "usage: private-network.sh [--own] COMMAND [ARGUMENT...]" >&2; exit 2; }
[ -z "$own" ] && [ -n "${VELORIN_PRIVATE_NETWORK:-}" ] && exec "$@"
export VELORIN_PRIVATE_NETWORK=1
for isolate in "unshare -n" "unshare -rn"; do
  if $isolate true 2>/dev/null; then
    exec $isolate sh -c 'ip link set lo up && exec "$@"' sh "$@"
  fi
done
echo "no network namespace to be had: running on the host's loopback" >&2
[ -n "$own" ] && exec flock "${TMPDIR:-/tmp}/velorin-port47820.lock" "$@"
exec "$@"
