#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test; ends with CTest's summary.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMAR_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
# The C++ lines the latest commits changed keep the tree's style.
"$root/scripts/checkformat.sh"
"$root/scripts/build.sh"

# The table-file readers under libFuzzer for a bounded time; a crash fails the run.
fuzz="$build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DVELMAR_FUZZ=ON >/dev/null
cmake --build "$fuzz" --target dbf_fuzz -j "$(nproc)" >/dev/null
corpus="$(mktemp -d)"
cp -r "$root/fuzz/corpus/dbf/." "$corpus/"
"$fuzz/fuzz/dbf_fuzz" -max_total_time=30 -print_final_stats=0 "$corpus" 2>&1 | tail -n 2
rm -rf "$corpus"

cd "$build"
# Browser tests need an X server; everything else runs offscreen.
exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)"
