#!/usr/bin/env bash
# scripts/private-network.sh as the test run uses it, from inside a namespace
# it made (VELORIN_PRIVATE_NETWORK set): a plain call stays in that
# namespace, and each --own call gets a new one of its own, whose loopback is
# up, so that two test files never meet on port 47820.
set -euo pipefail
script=$(dirname "$0")/../../scripts/private-network.sh
fail() { echo "private-network.sh: $*" >&2; exit 1; }
net=(readlink /proc/self/ns/net)

# Where the system grants no namespace at all, the script says so and runs
# the command on the host: nothing to test here (CTest's SKIP_RETURN_CODE).
unshare -n true 2>/dev/null || unshare -rn true 2>/dev/null || { echo "no network namespace to be had"; exit 77; }

export VELORIN_PRIVATE_NETWORK=1
here=$("${net[@]}")
[ "$(bash "$script" "${net[@]}")" = "$here" ] || fail "a plain call inside a namespace left it"
first=$(bash "$script" --own "${net[@]}")
second=$(bash "$script" --own "${net[@]}")
[ "$first" != "$here" ] || fail "--own stayed in the namespace it was called from"
[ "$first" != "$second" ] || fail "two --own calls shared a namespace"
bash "$script" --own ip -o link show lo | grep -q '<LOOPBACK,UP' || fail "--own left the loopback down"
echo "private-network.sh: a namespace of its own for each --own call"
