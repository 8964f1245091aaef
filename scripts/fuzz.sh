#!/bin/sh
# Builds the libFuzzer programs (fuzz/*.cpp) with clang, address and undefined
# behaviour sanitizers, and runs them side by side.
#
#   scripts/fuzz.sh [SECONDS [TARGET...]]
#
# SECONDS per program (default 600); TARGETs among DriverLineFuzz, DocumentsFuzz,
# PreferencesFuzz (default all). Each starts from its seed inputs in
# fuzz/corpus/TARGET and keeps what it learns in build/fuzz/corpus/TARGET;
# crashes, leaks and time-outs land in build/fuzz/artifacts/TARGET, and the
# fuzzer's own report in build/fuzz/TARGET.log. Installs Debian's clang-14 and
# libclang-rt-14-dev first when they are missing (as root or through sudo).
set -eu

cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-600}
[ $# -gt 0 ] && shift
TARGETS=${*:-"DriverLineFuzz DocumentsFuzz PreferencesFuzz"}
BUILD=build/fuzz

missing=""
for package in clang-14 libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then APT="apt-get"; else APT="sudo apt-get"; fi
    $APT install -y --no-install-recommends $missing || { $APT update && $APT install -y --no-install-recommends $missing; }
fi

CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBACCARAT_FUZZ=ON -DBACCARAT_TESTS=OFF -DBACCARAT_BENCHMARKS=OFF >/dev/null
programs=""
for target in $TARGETS; do programs="$programs fuzz_$target"; done
# shellcheck disable=SC2086 # one word a program
cmake --build "$BUILD" --target $programs

# Each program's temporary files (its preferences) in memory, not on the disk.
TMPDIR=${TMPDIR:-/dev/shm}
export TMPDIR
pids=""
for target in $TARGETS; do
    mkdir -p "$BUILD/corpus/$target" "$BUILD/artifacts/$target"
    "$BUILD/fuzz/fuzz_$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$BUILD/artifacts/$target/" "$BUILD/corpus/$target" "fuzz/corpus/$target" \
        >"$BUILD/$target.log" 2>&1 &
    pids="$pids $!"
    echo "fuzz_$target: running for $SECONDS_EACH s, report in $BUILD/$target.log"
done
status=0
for pid in $pids; do wait "$pid" || status=1; done
for target in $TARGETS; do
    echo "== fuzz_$target"
    grep -E "^#[0-9]+.*(DONE|pulse)|stat::number_of_executed_units|stat::peak_rss_mb|ERROR|SUMMARY" "$BUILD/$target.log" | tail -5
    ls "$BUILD/artifacts/$target"
done
exit $status
