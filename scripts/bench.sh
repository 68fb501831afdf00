#!/usr/bin/env bash
# Runs every benchmark of the build ($BUILD_DIR/bin/bench_*) one after another and prints,
# after their own output, the ratio lines of each ("ratio <name> <x>"; the last line of a
# benchmark is one), so a run reads at a glance. Without a pattern it then times a clean
# build and the whole test run against their goals; with one it runs the matching
# benchmarks alone, so one benchmark can be rerun by itself.
#
#   [BUILD_DIR=build] scripts/bench.sh [name-pattern]      e.g. scripts/bench.sh banner_report
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-build}
[[ "$build_dir" == /* ]] || build_dir="$here/$build_dir"
bin="$build_dir/bin"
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
    while IFS= read -r line; do
      summary+=("$line")
    done < <(printf '%s\n' "$out" | grep '^ratio ')
  fi
done
# The build and the test run against their goals on this machine (70 s and 15 s on 15
# cores): a clean build without the compiler cache in a folder of its own, and the whole
# test run of the existing build.
timed() { # name goal-seconds command...
  local name=$1 goal=$2
  shift 2
  [ -z "$pattern" ] || return 0
  echo "== $name"
  local start
  start=$(date +%s%N)
  if "$@"; then
    local ns=$(($(date +%s%N) - start))
    echo "$name: $((ns / 1000000000)) s on $(nproc) cores (goal $goal s)"
    summary+=("ratio $name $(awk -v ns="$ns" -v goal="$goal" 'BEGIN { printf "%.2f", ns / 1e9 / goal }')")
  else
    summary+=("$name FAILED")
    status=1
  fi
}
clean_build() {
  local dir
  dir=$(mktemp -d)
  CCACHE_DISABLE=1 cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    CCACHE_DISABLE=1 cmake --build "$dir" --parallel "$(nproc)" >/dev/null
  local rc=$?
  rm -rf "$dir"
  return $rc
}
test_run() {
  # The server tests need the server's administrator password, as scripts/test.sh reads it.
  if [ -z "${TOVANEL_TEST_FB_PASSWORD:-}" ] && [ -r /etc/firebird/3.0/SYSDBA.password ]; then
    TOVANEL_TEST_FB_PASSWORD=$(sh -c ". /etc/firebird/3.0/SYSDBA.password; printf %s \"\$ISC_PASSWORD\"")
    export TOVANEL_TEST_FB_PASSWORD
  fi
  (cd "$build_dir" && ctest --parallel "$(nproc)" --timeout 300 >/dev/null)
}
timed clean_build 70 clean_build
timed test_run 15 test_run

echo "== ratios"
printf '%s\n' "${summary[@]}"
exit $status
