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
. "$(dirname "$0")/x11-session.sh"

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
