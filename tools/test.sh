#!/usr/bin/env bash
# Sets up (packages, configure, build) and runs every test: the sources' format, the normal build,
# then the same tests built with clang under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

tools/setup.sh --no-build

echo "== format (clang-format 14) =="
tools/check-format.sh

echo "== build (g++) =="
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGUSHMORE_WERROR=ON
cmake --build build -j "$jobs"
echo "== tests (g++) =="
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"

echo "== build (clang, address and undefined-behaviour sanitizers) =="
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DGUSHMORE_SANITIZE=ON -DGUSHMORE_WERROR=ON -DGUSHMORE_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
echo "== tests (sanitizers) =="
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tools/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j "$jobs"

# --- save fuzzer (game folder) ---
# Arbitrary stored settings fed to one running game's load, play and save for about a minute, from
# the committed seeds, on every core (-fork), under the address and undefined-behaviour sanitizers;
# a crash, hang, undefined behaviour or out-of-range value stops the run with the input in
# build-fuzz/findings. The inputs per second are printed at the end (a figure, not a check).
echo "== save fuzzer (clang, libFuzzer, address and undefined-behaviour sanitizers, about 60 s) =="
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGUSHMORE_FUZZ=ON -DGUSHMORE_BENCH=OFF -DGUSHMORE_SDL=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake --build build-fuzz -j "$jobs" --target save_fuzzer
mkdir -p build-fuzz/corpus build-fuzz/findings
cp -n tests/fuzz/seeds/* build-fuzz/corpus/ 2>/dev/null || true
fuzz_log=build-fuzz/fuzz.log
set +e
ASAN_OPTIONS=detect_leaks=0:malloc_context_size=0 UBSAN_OPTIONS=print_stacktrace=1 \
  build-fuzz/tests/fuzz/save_fuzzer -fork="$jobs" -max_total_time=60 -timeout=10 -rss_limit_mb=4096 -detect_leaks=0 \
  -artifact_prefix=build-fuzz/findings/ build-fuzz/corpus 2>&1 | tee "$fuzz_log"
status=${PIPESTATUS[0]}
set -e
# The last progress line holds the inputs run so far ("#N") and the time ("time: Ss").
awk '/^#[0-9]+/ { n = substr($1, 2) + 0; for (i = 1; i < NF; ++i) if ($i == "time:") t = $(i + 1) + 0 }
     END { if (t > 0) printf "save fuzzer: %d inputs in %d s, %d inputs per second on %d cores\n", n, t, n / t, '"$jobs"' }' \
  "$fuzz_log"
exit "$status"
