#!/usr/bin/env bash
# Runs every benchmark of the build (build/bin/bench_*) one after another and prints, after
# their own output, the last line of each: "ratio <name> <x>", so a run reads at a glance.
#
#   scripts/bench.sh [name-pattern]      e.g. scripts/bench.sh lookup
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin="$here/build/bin"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
pattern=${1:-}
summary=()
status=0
for b in "$bin"/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  [ -z "$pattern" ] || [[ "$name" == *"$pattern"* ]] || continue
  echo "== $name"
  out=$("$b" 2>/dev/null)
  rc=$?
  printf '%s\n' "$out"
  last=$(printf '%s\n' "$out" | tail -n 1)
  if [ $rc -ne 0 ] || [[ "$last" != ratio\ * ]]; then
    summary+=("$name FAILED (exit $rc)")
    status=1
  else
    summary+=("$last")
  fi
done
echo "== ratios"
printf '%s\n' "${summary[@]}"
exit $status
