#!/usr/bin/env bash
# Builds Tandrevo and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${build_packages[@]}"

configure_build build
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
