#!/usr/bin/env bash
# Installs what is needed, builds, and starts Velmar on the bundled sample database.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMAR_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
# The first run installs the sample database as the user's data folder, as the installer would.
if [ ! -f "$build/bin/ADR.ini" ]; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/Velmar2011/dbf"
  if [ ! -d "$data" ]; then
    mkdir -p "$data"
    cp -r "$build/sampledb/." "$data/"
    rm -f "$data/.built"
  fi
  printf '[Dir]\nAppData=%s/\nServer=%s/\n' "$data" "$data" > "$build/bin/ADR.ini"
fi
exec "$build/bin/velmar" "$@"
