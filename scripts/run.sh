#!/usr/bin/env bash
# Installs what is needed, builds, and starts Velmar on the bundled sample database.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMAR_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
# The program folder names no data folder, so Velmar takes the first shared XDG data folder. Each
# user's own data folder is put first, and it gets the sample database on the user's first run, as
# the installer would.
userData="${XDG_DATA_HOME:-$HOME/.local/share}"
data="$userData/Velmar2011/dbf"
if [ ! -d "$data" ]; then
  mkdir -p "$data"
  cp -r "$build/sampledb/." "$data/"
  rm -f "$data/.built"
fi
# Earlier runs wrote their user's folder into the program's ADR.ini.
stale='^\(AppData\|Server\)=.*/Velmar2011/dbf/$'
if [ -f "$build/bin/ADR.ini" ] && grep -q "$stale" "$build/bin/ADR.ini"; then
  sed -i "\#$stale#d" "$build/bin/ADR.ini"
fi
export XDG_DATA_DIRS="$userData:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
exec "$build/bin/velmar" "$@"
