#!/bin/sh
# Installs the Debian packages the game and its tests need, only those missing,
# then the browser tests' npm packages (tests/web, from its lock file).
# Runs apt-get directly as root, through sudo otherwise; without either it stops
# and prints the exact command to run.
set -eu

# The browser build and its tests: Emscripten (with the acorn it runs), Python for
# the build's last step, Debian's Chromium, and Node.js with npm for playwright-core.
# clang 14 and its runtime build the fuzz programs that `make test` runs.
PACKAGES="cmake ninja-build g++ make pkg-config libsdl2-dev libsdl2-ttf-dev \
nlohmann-json3-dev libsqlite3-dev libgtest-dev libgmock-dev googletest \
libbenchmark-dev fonts-dejavu-core fonts-noto-cjk python3-fonttools libstb-dev \
emscripten node-acorn python3 chromium clang-14 libclang-rt-14-dev"
# A Node.js from elsewhere (with its own npm) counts; otherwise Debian's.
command -v node >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs"
command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"

cd "$(dirname "$0")/.."

# playwright-core from the lock file, only when it is missing or the lock changed;
# it never downloads a browser (the tests run Debian's chromium).
install_web_test_packages() {
    lock=tests/web/package-lock.json
    stamp=tests/web/node_modules/.installed-lock
    if [ -f "$stamp" ] && cmp -s "$lock" "$stamp"; then
        return 0
    fi
    major=$(node -p 'process.versions.node.split(".")[0]')
    if [ "$major" -lt 20 ]; then
        echo "The browser tests need Node.js 20 or newer (playwright-core); this node is $(node --version)." >&2
        exit 1
    fi
    echo "Installing the browser tests' npm packages (tests/web)"
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    cp "$lock" "$stamp"
}

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -z "$missing" ]; then
    install_web_test_packages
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
install_web_test_packages
