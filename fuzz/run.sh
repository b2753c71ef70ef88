#!/bin/sh
# Runs each libFuzzer entry point for SECONDS (default 60) on its seeds, after fuzz/build.sh.
#   fuzz/run.sh [SECONDS] [--jobs J]     (--jobs as for fuzz/build.sh)
# Fails on the first crash, sanitizer report, hang or broken promise; the input that did it is
# left in build/fuzz-clang/work. New inputs found on the way go to build/fuzz-clang/corpus-*.
set -eu
cd "$(dirname "$0")/.."
seconds=60
case ${1:-} in
  '' | -*) ;;
  *) seconds=$1; shift ;;
esac
case $seconds in
  '' | *[!0-9]*)
    echo "fuzz/run.sh: SECONDS is a whole number of seconds for each target, not '$seconds'" >&2
    echo "usage: fuzz/run.sh [SECONDS] [--jobs J]" >&2
    exit 2 ;;
esac
out=build/fuzz-clang
fuzz/build.sh "$@"  # the job limit is the build's
mkdir -p "$out/work" "$out/seeds-manifest"
cp assets/sprites/sprites.json assets/sounds/sounds.json tests/robustness/corpus/manifests/* \
  "$out/seeds-manifest/"
seeds() {
  case $1 in
    scene) echo "assets/scenes tests/fixtures/scenes tests/robustness/corpus/scenes" ;;
    manifest) echo "$out/seeds-manifest" ;;
    script) echo "tests/robustness/corpus/scripts" ;;
    *) echo "tests/robustness/corpus/$1" ;;
  esac
}
max_len() {
  case $1 in
    scene) echo 100000 ;; manifest | store) echo 65536 ;; script) echo 4096 ;; *) echo 1024 ;;
  esac
}
# run TARGET LOG ARGS...: one target from the work folder; on failure shows the end of its log.
run() {
  target=$1 log=$2
  shift 2
  (cd "$out/work" && "../${target}_fuzz" -max_len="$(max_len "$target")" -timeout=10 \
    -rss_limit_mb=4096 "$@" 2>"../$log") ||
    { tail -n 40 "$out/$log" >&2; echo "fuzz: $target failed; see $out/$log" >&2; exit 1; }
}
for target in scene script ads manifest store; do
  mkdir -p "$out/corpus-$target"
  dirs=""
  for d in $(seeds $target); do dirs="$dirs $PWD/$d"; done
  # Every seed once first: a false alarm of a target's checks fails here, on the input that the
  # corpus keeps for it, however short the fuzzing that follows.
  echo "fuzz: $target, each seed once"
  run $target "$target-seeds.log" -runs=0 $dirs
  echo "fuzz: $target for ${seconds}s"
  run $target "$target.log" -max_total_time="$seconds" -print_final_stats=1 "../corpus-$target" $dirs
  grep -E '^stat::number_of_executed_units' "$out/$target.log" || true
done
