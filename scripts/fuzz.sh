#!/usr/bin/env bash
# Fuzzes one target (or all) with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer. Installs clang when it is missing.
#
#   scripts/fuzz.sh [target|all] [seconds] [extra libFuzzer options...]
#
# Targets: the fuzz/fuzz_<target>.cpp files (trackfile, measures, ...). The working
# corpus grows in build-fuzz/corpus/<target> (the committed seeds in
# fuzz/seeds/<target> are read too, never written); an input that fails is
# written to build-fuzz/findings/<target>/. Mend the fault, then copy the
# input into fuzz/findings/<target>/ so that ./test.sh replays it for good.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh

target=${1:-all}
seconds=${2:-60}
shift $(( $# > 2 ? 2 : $# ))

ensure_packages "${build_packages[@]}" clang libclang-rt-14-dev
dir=build-fuzz
if [ ! -f "$dir/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTANDREVO_FUZZ=ON -DBUILD_TESTING=OFF
fi

if [ "$target" = all ]; then
    targets=()
    for source in fuzz/fuzz_*.cpp; do
        name=$(basename "$source" .cpp)
        targets+=("${name#fuzz_}")
    done
else
    targets=("$target")
fi

for name in "${targets[@]}"; do
    # The measures take the track file target's inputs.
    inputs=$name
    [ "$name" = measures ] && inputs=trackfile
    cmake --build "$dir" -j 4 --target "fuzz_$name"
    mkdir -p "$dir/corpus/$name" "$dir/findings/$name"
    dict=()
    [ -f "fuzz/$inputs.dict" ] && dict=("-dict=fuzz/$inputs.dict")
    echo "Fuzzing $name for $seconds s"
    "$dir/fuzz/fuzz_$name" "$dir/corpus/$name" "fuzz/seeds/$inputs" \
        -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$dir/findings/$name/" -print_final_stats=1 "${dict[@]}" "$@"
done
