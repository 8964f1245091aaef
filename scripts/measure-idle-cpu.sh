#!/bin/bash
# The windowed game's processor time while the table waits for a bet, under a virtual X server.
# Needs Xvfb, xdotool and perf (Debian: xvfb xdotool linux-perf), installed here when missing
# (as root, or through sudo; otherwise it stops with the command to run); the game's build
# needs none of them.
#   scripts/measure-idle-cpu.sh build/rel/apps/baccarat/baccarat [SECONDS]
# The data folder must hold a player past the tutorial (play one headless session first, e.g.
# with scripts/play-rounds.py, or tap through the tutorial once).
set -euo pipefail
GAME=$1
SECONDS_IDLE=${2:-10}
DATA=${DATA_DIR:-$(mktemp -d)}
DISPLAY_NUMBER=${DISPLAY_NUMBER:-77}

# The Debian packages of the tools this script runs, for those not installed.
missing=""
for tool in Xvfb:xvfb xdotool:xdotool perf:linux-perf; do
    command -v "${tool%%:*}" >/dev/null 2>&1 || missing="$missing ${tool#*:}"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then
        APT="apt-get"
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        APT="sudo apt-get"
    else
        echo "Missing tools. Run this, then try again:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y$missing" >&2
        exit 1
    fi
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    # shellcheck disable=SC2086
    $APT install -y --no-install-recommends $missing >/dev/null || {
        $APT update >/dev/null
        $APT install -y --no-install-recommends $missing >/dev/null
    }
fi
if [ -z "${DATA_DIR:-}" ]; then
    printf 'advance 7\ntap AdClose\nadvance 3\ntap TutorialNext\nadvance 0.4\ntap TutorialNext\nadvance 0.4\ntap TutorialNext\nadvance 0.4\ntap TutorialNext\nadvance 0.4\nquit\n' |
        "$GAME" --headless --data-dir "$DATA" >/dev/null 2>&1
fi
Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x720x24 >/dev/null 2>&1 &
XVFB=$!
trap 'kill $GAMEPID $XVFB 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=":$DISPLAY_NUMBER"
"$GAME" --data-dir "$DATA" 2>/dev/null &
GAMEPID=$!
sleep 9                                    # the loading screen, then the launch ad
xdotool mousemove 640 478 click 1          # the ad's CLOSE
sleep 3
echo "idle, ${SECONDS_IDLE} s (\"<not counted>\": the game did not run once in that time):"
perf stat -e task-clock,context-switches -p $GAMEPID -- sleep "$SECONDS_IDLE" 2>&1 | grep -E "task-clock|context-switches|elapsed"
echo "the same with one tap on a chip at the start:"
(sleep 0.2; xdotool mousemove 150 590 click 1) &
perf stat -e task-clock,context-switches -p $GAMEPID -- sleep "$SECONDS_IDLE" 2>&1 | grep -E "task-clock|context-switches|elapsed"
