#!/bin/sh
# Builds the tests of the worker pool, the reading and the painting with
# ThreadSanitizer in build-tsan and runs them: the pool must hand out its
# pieces and its exceptions, and the parallel import and painting must give
# the single thread's results, without a data race.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build build-tsan -j4 --target tst_workerthreads tst_trackfile tst_trajectoryplot
# CTest gives them the environment of the ordinary test run.
export TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/scripts/tsan.supp"
ctest --test-dir build-tsan --output-on-failure \
    -R '^(tst_workerthreads|tst_trackfile|tst_trajectoryplot)$'
