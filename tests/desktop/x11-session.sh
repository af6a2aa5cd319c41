# Sourced: a virtual screen and openbox of the caller's own, stopped when it exits, with the
# X11 tools checked; the caller defines fail. Leaves DISPLAY set, the scratch folder in
# $scratch, waitfor SECONDS WHAT COMMAND..., and $pids for more processes to stop. The
# screen is 1280x1024 unless $screen gives another size; openbox takes the configuration
# $openbox_config where one is given, and the themes in themes/ beside it.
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
Xvfb -displayfd 3 -screen 0 "${screen:-1280x1024x24}" -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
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

if [ -n "${openbox_config:-}" ]; then
    XDG_DATA_HOME=$(dirname "$openbox_config") openbox --sm-disable --config-file "$openbox_config" >"$scratch/openbox.log" 2>&1 &
else
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
fi
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
waitfor 10 "window manager" wm_ready
