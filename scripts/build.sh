#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (or $VELMAR_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMAR_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# AUTOMOC misses a new Q_OBJECT header that a re-glob brings in; a rescan costs little.
find "$build" -path '*_autogen/timestamp' -delete
cmake --build "$build" -j "$(nproc)"
