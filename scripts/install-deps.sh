#!/bin/sh
# Installs the Debian packages the game and its tests need, only those missing.
# Runs apt-get directly as root, through sudo otherwise; without either it stops
# and prints the exact command to run.
set -eu

PACKAGES="cmake ninja-build g++ make pkg-config libsdl2-dev libsdl2-ttf-dev \
nlohmann-json3-dev libsqlite3-dev libgtest-dev libgmock-dev googletest \
libbenchmark-dev fonts-dejavu-core libstb-dev"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    APT="apt-get"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    APT="sudo apt-get"
else
    echo "Missing packages. Run this, then try again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y$missing" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
$APT install -y --no-install-recommends $missing || {
    $APT update
    $APT install -y --no-install-recommends $missing
}
