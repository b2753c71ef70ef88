#!/bin/sh
# Builds the libFuzzer entry points with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build/fuzz-clang (the game's libraries too: they must carry the same instrumentation).
# Needs clang with its fuzzer runtime; see fuzz/README.md.
#   fuzz/build.sh [--jobs J]      (at most J compilers at once; BW_JOBS, default 2)
set -eu
cd "$(dirname "$0")/.."
jobs=${BW_JOBS:-2}
while [ $# -gt 0 ]; do
  case $1 in
    -j | --jobs) jobs=${2:-}; shift ;;
    --jobs=*) jobs=${1#--jobs=} ;;
    *) echo "usage: fuzz/build.sh [--jobs J]" >&2; exit 2 ;;
  esac
  shift
done
case $jobs in
  '' | *[!0-9]* | 0*) echo "fuzz/build.sh: --jobs takes a whole number from 1, not '$jobs'" >&2; exit 2 ;;
esac
out=build/fuzz-clang
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DBW_BUILD_BENCH=OFF -DBW_BUILD_FRONTEND=OFF \
  "-DCMAKE_CXX_FLAGS=$flags -fsanitize=fuzzer-no-link" "-DCMAKE_EXE_LINKER_FLAGS=$flags" >/dev/null
cmake --build "$out" --target app -j "$jobs"
# The game's libraries from the top down, as CMakeLists.txt orders them.
libs=""
for lib in app factory market payout final shell ads effects input common platform; do
  libs="$libs $out/lib$lib.a"
done
for target in scene script ads manifest store; do
  clang++ -std=c++20 $flags -fsanitize=fuzzer -Isrc -Isrc/platform/internal -Itests \
    "fuzz/${target}_fuzz.cpp" tests/robustness/robust_targets.cpp tests/robustness/mutator.cpp \
    $libs -lbox2d -lsqlite3 \
    -o "$out/${target}_fuzz"
  echo "built $out/${target}_fuzz"
done
