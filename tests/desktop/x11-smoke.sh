#!/usr/bin/env bash
# The game under an X11 window manager: starts a virtual screen and openbox of its own, checks
# that the game's window carries the desktop entry's name as its window class, then runs the
# framed-window tests there, under the default theme and under a dark GTK theme. CTest runs it
# on a session bus of its own (tests/CMakeLists.txt).
# Usage: x11-smoke.sh GAME DESKTOP_ENTRY FRAMED_TESTS
set -euo pipefail
game=$1 framed_tests=$3
app_id=$(basename "$2" .desktop)
fail() { echo "x11-smoke: $*" >&2; exit 1; }
for tool in Xvfb openbox xprop xwininfo; do
    command -v $tool >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
done

scratch=$(mktemp -d)
chmod 700 "$scratch"
pids=()
stop() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap stop EXIT

# A free display number, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
waitfor() { # SECONDS WHAT COMMAND...
    local tries=$(($1 * 10)) what=$2
    shift 2
    for _ in $(seq $tries); do "$@" && return 0; sleep 0.1; done
    fail "no $what within ${tries}00 ms"
}
waitfor 10 "virtual screen" test -s "$scratch/display"
export DISPLAY=:$(head -1 "$scratch/display") XDG_RUNTIME_DIR=$scratch
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export LSAN_OPTIONS="suppressions=$(dirname "$0")/desktop-libraries.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
waitfor 10 "window manager" wm_ready

"$game" >"$scratch/game.log" 2>&1 &
pids+=($!)
# Window names are read as UTF-8 whatever the machine's locale (in an ASCII one xwininfo
# cannot convert them).
game_window() { LC_ALL=C.UTF-8 xwininfo -root -tree | grep -m1 '"Hrací automat' | awk '{ print $1 }'; }
have_game_window() { test -n "$(game_window)"; }
waitfor 20 "game window" have_game_window
class=$(xprop -id "$(game_window)" WM_CLASS)
grep -q "\"$app_id\"\$" <<<"$class" || fail "the window class is not $app_id: $class"

QT_QPA_PLATFORM=xcb "$framed_tests"
QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark "$framed_tests"
echo "x11-smoke: window class $app_id; framed-window tests passed under a light and a dark theme"
