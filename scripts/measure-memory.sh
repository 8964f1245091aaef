#!/bin/bash
# The game's peak memory (maximum resident set size, from GNU time), headless and windowed,
# beside the peak of a bare SDL window (bench/floor: the same video driver and software
# renderer, nothing of the game) measured in the same run, with the machine's load.
#   scripts/measure-memory.sh [BUILD_DIR] [WIDTHxHEIGHT]
# BUILD_DIR is a Release build with the benchmarks on (build/rel by default, configured with
# -DCMAKE_BUILD_TYPE=Release -DBACCARAT_SANITIZE=OFF -DBACCARAT_BENCHMARKS=ON); the game and
# bare-window are built there when missing. The window opens on $DISPLAY when there is one,
# else on SDL's dummy video driver.
#
# Headless, a fixed session: the start, the tutorial skipped, a round, a popup opened and
# closed, the store opened and closed, a screenshot, quit. Windowed, the game starts, paints
# its art, shows the table for a few seconds and is closed as a window is.
set -euo pipefail
BUILD=${1:-build/rel}
SIZE=${2:-1280x720}
GAME=$BUILD/apps/baccarat/baccarat
FLOOR=$BUILD/bare-window
[ -x /usr/bin/time ] || { echo "GNU time is needed: apt-get install time" >&2; exit 1; }
if [ ! -x "$GAME" ] || [ ! -x "$FLOOR" ]; then
    cmake --build "$BUILD" -j 4 --target baccarat bare-window >/dev/null
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}; fi
WINDOW_DRIVER=${SDL_VIDEODRIVER:-x11}

peak() { sed -n 's/.*Maximum resident set size (kbytes): //p' "$1"; }
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f MB", kb / 1024 }'; }

# The session; with an argument, a screenshot of the table before it quits.
session() {
    printf 'advance 8\ntap AdClose\nadvance 3\n'
    for _ in 1 2 3 4 5 6; do printf 'tap TutorialNext\nadvance 0.4\n'; done
    printf 'advance 3\ndrag RackChip0 SpotBanker\nadvance 0.3\ntap DealButton\nadvance 8\n'
    printf 'open LevelUpPopup\nadvance 1\nclose LevelUpPopup\nadvance 1\n'
    printf 'tap StoreButton\nadvance 2\ntap StoreClose\nadvance 1\n'
    [ -z "${1:-}" ] || printf 'screenshot %s\n' "$1"
    printf 'state\nquit\n'
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
headless() {
    session "$2" | /usr/bin/time -v "$GAME" --headless --data-dir "$WORK/$1" --seed 7 --utc 2024-03-01T12:00:00Z \
        --size "$SIZE" >"$WORK/$1.out" 2>"$WORK/$1.time" || true
    grep -q '"scene": *"Game"' "$WORK/$1.out" || echo "(the headless session $1 did not reach the table)"
}
headless headless "$WORK/table.png"
headless unseen ""

# A window is closed by SIGTERM as by its close button (SDL turns it into a quit).
run_window() {
    local seconds=$1 out=$2
    shift 2
    /usr/bin/time -v "$@" 2>"$out" &
    local timer=$!
    sleep "$seconds"
    local game
    game=$(ps -o pid= --ppid "$timer" | tr -d ' ')
    [ -n "$game" ] && kill -TERM "$game" 2>/dev/null || true
    wait "$timer" || true
}
run_window 10 "$WORK/windowed.time" "$GAME" --data-dir "$WORK/windowed" --seed 7 --size "$SIZE"
# The bare window closes itself after the seconds given.
/usr/bin/time -v "$FLOOR" "$SIZE" 4 2>"$WORK/floor.time" || true

echo "peak resident memory at $SIZE (window on SDL's $WINDOW_DRIVER driver):"
echo "  headless       $(mb "$(peak "$WORK/headless.time")")  (with a screenshot)"
echo "  headless       $(mb "$(peak "$WORK/unseen.time")")  (the same session, no screenshot)"
echo "  windowed       $(mb "$(peak "$WORK/windowed.time")")"
echo "  bare window    $(mb "$(peak "$WORK/floor.time")")  (the floor)"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
