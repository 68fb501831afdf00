#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# As root apt-get runs directly; as another user through sudo; without sudo the script
# names the missing packages in one line and stops, since nothing can be installed.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase qt6-webengine-dev
  firebird3.0-server-core firebird3.0-utils libfbclient2 firebird3.0-server firebird-dev
  libxlsxwriter-dev libzip-dev libpugixml-dev libfreexl-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3-openpyxl python3-aiosmtpd fonts-nanum openssl libssl-dev libreoffice-calc-nogui
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "missing packages; as root run: apt-get install ${missing[*]}" >&2
  exit 1
fi
# env passes the setting through sudo, which resets the environment of the command.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
