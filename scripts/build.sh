#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (or $VELMAR_BUILD_DIR). Quiet unless a build fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMAR_BUILD_DIR:-$root/build}"
# Once configured, the build itself re-runs CMake when a list file changes.
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
# AUTOMOC misses a new Q_OBJECT header that a re-glob brings in: rescan when the set of headers changed.
headers="$(cd "$root" && find . -path ./build -prune -o -path './build-*' -prune -o -name '*.h' -print | LC_ALL=C sort | sha256sum)"
if [ "$headers" != "$(cat "$build/.velmar-headers" 2>/dev/null)" ]; then
  find "$build" -path '*_autogen/timestamp' -delete
  printf '%s\n' "$headers" > "$build/.velmar-headers"
fi
log="$build/.velmar-build.log"
if ! cmake --build "$build" -j "$(nproc)" >"$log" 2>&1; then
  tail -n 60 "$log" >&2
  exit 1
fi
