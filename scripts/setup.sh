#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need. Idempotent; quiet when all is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools libgl-dev
  libcrypto++-dev libgcab-dev libcurl4-openssl-dev libzip-dev libpugixml-dev
  libsqlite3-dev libicu-dev libsodium-dev libjpeg-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth fonts-liberation
  python3-dbfread python3-dbf libdbd-xbase-perl qpdf libqpdf-dev poppler-utils cabextract gcab openssl desktop-file-utils
  python3 python3-docx libreoffice-writer-nogui
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
