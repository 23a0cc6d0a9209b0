#!/usr/bin/env bash
# Sets up (packages, configure, build) and runs every test: the normal build, then the same tests
# built with clang under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

tools/setup.sh --no-build

echo "== build (g++) =="
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGUSHMORE_WERROR=ON
cmake --build build -j "$jobs"
echo "== tests (g++) =="
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== build (clang, address and undefined-behaviour sanitizers) =="
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DGUSHMORE_SANITIZE=ON -DGUSHMORE_WERROR=ON -DGUSHMORE_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
echo "== tests (sanitizers) =="
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
