#!/usr/bin/env bash
# The game on Wayland: starts a headless Weston of its own, runs the game there natively, and
# reads the client's side of the protocol: the window must name the desktop entry as its app
# id and show a frame once the compositor has configured it.
# Then the game closed by the player (CLOSE_IN_PHASE ready) must end there with status 0, which
# in the sanitizer build means also without a report. CTest runs it on a session bus of its own
# (tests/CMakeLists.txt).
# Usage: wayland-smoke.sh GAME DESKTOP_ENTRY CLOSE_IN_PHASE
set -euo pipefail
game=$1 close_in_phase=$3
app_id=$(basename "$2" .desktop)
fail() { echo "wayland-smoke: $*" >&2; exit 1; }
command -v weston >/dev/null || fail "weston is not installed (scripts/install-deps installs it)"

# A private runtime folder: the compositor's socket lives there, and nothing of a desktop
# session this may run in is touched.
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid='' game_pid=''
stop() {
    for pid in $game_pid $weston_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$runtime"
}
trap stop EXIT

socket=wayland-smoke
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=$socket --no-config --idle-time=0 \
    --log="$runtime/weston.log" >/dev/null 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || fail "weston ended: $(tail -3 "$runtime/weston.log")"
    sleep 0.1
done
[ -S "$runtime/$socket" ] || fail "weston opened no socket within 10 s"

env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$game" 2>"$runtime/protocol.log" &
game_pid=$!

# Shown: after the compositor's first configure is acknowledged, the window attaches a buffer.
shown() {
    grep -q "set_app_id(\"$app_id\")" "$runtime/protocol.log" &&
        sed -n '/ack_configure/,$p' "$runtime/protocol.log" | grep -q 'attach(wl_buffer'
}
for _ in $(seq 200); do
    shown && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(grep -v '^\[' "$runtime/protocol.log" | head -3)"
    sleep 0.1
done
shown || fail "no window named $app_id was shown within 20 s: $(grep -E 'set_app_id|configure' "$runtime/protocol.log" | head -5)"
echo "wayland-smoke: the game's window, app id $app_id, is shown on Weston"

# The toolkit's Wayland client libraries keep a few allocations of their start to the end;
# they are none of the game's, and are named in the suppressions.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/desktop-libraries.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
status=0
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland \
    "$close_in_phase" ready >"$runtime/close.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "closed on Wayland, the game ended with status $status: $(grep -v '^ *$' "$runtime/close.log" | head -12)"
echo "wayland-smoke: closed by the player, the game ended cleanly"
