#!/usr/bin/env bash
# The game on an X11 desktop of two monitors side by side, LEFT and RIGHT, made on one
# virtual screen with xrandr, each wide enough for the window at twice its size: with each monitor the primary one in turn, the game starts and
# stays up, and the monitor tests run, at one scale and with RIGHT at twice LEFT's. CTest
# runs it on a session bus of its own (tests/CMakeLists.txt).
# Usage: two-monitors.sh GAME MONITOR_TESTS
set -euo pipefail
game=$1 monitor_tests=$2
fail() { echo "two-monitors: $*" >&2; exit 1; }
command -v xrandr >/dev/null || fail "xrandr is not installed (x11-xserver-utils)"
screen=2400x900x24
. "$(dirname "$0")/x11-session.sh"

game_window() { LC_ALL=C.UTF-8 xwininfo -root -tree | grep -m1 '"Hrací automat' | awk '{ print $1 }'; }
have_game_window() { test -n "$(game_window)"; }
for primary in LEFT RIGHT; do
    # The monitor given the screen's output first is the primary one.
    xrandr --delmonitor LEFT >/dev/null 2>&1 || true
    xrandr --delmonitor RIGHT >/dev/null 2>&1 || true
    declare -A place=([LEFT]=1200/317x900/238+0+0 [RIGHT]=1200/317x900/238+1200+0)
    other=$([ $primary = LEFT ] && echo RIGHT || echo LEFT)
    xrandr --setmonitor $primary "${place[$primary]}" screen >/dev/null
    xrandr --setmonitor $other "${place[$other]}" none >/dev/null

    "$game" >"$scratch/game.log" 2>&1 &
    game_pid=$!
    waitfor 20 "game window with $primary primary" have_game_window
    sleep 0.5
    kill -0 $game_pid 2>/dev/null || fail "the game ended with $primary primary: $(cat "$scratch/game.log")"
    kill $game_pid
    wait $game_pid 2>/dev/null || true

    QT_QPA_PLATFORM=xcb "$monitor_tests"
    QT_QPA_PLATFORM=xcb QT_SCREEN_SCALE_FACTORS="LEFT=1;RIGHT=2" "$monitor_tests"
done
echo "two-monitors: the game started with each monitor primary; the monitor tests passed at one scale and two"
