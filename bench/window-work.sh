#!/usr/bin/env bash
# The work of the spins that bench/window.sh times, counted in instructions: the game window's
# three losing spins beside the toolkit's floor for the same motion (bench_window.cpp says
# what each is), under Xvfb, at each screen scale factor given (1 and 2 unless told). The CPU
# load of a window that mostly waits for its next tick varies by a tenth from run to run; a
# count of the instructions the process runs (valgrind's callgrind, every thread, the kernel's
# share left out) is the same from run to run, so it shows what a change to the code does.
# Usage: bench/window-work.sh [BUILD_DIR] [SCALE ...]
set -euo pipefail
build=${1:-build}
scales=("${@:2}")
[ ${#scales[@]} -gt 0 ] || scales=(1 2)
bin="$build/bench/bench_window"
[ -x "$bin" ] || { echo "window-work.sh: $bin is missing; build the bench_window target first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "window-work.sh: valgrind is missing; scripts/install-deps installs it" >&2; exit 1; }
for scale in "${scales[@]}"; do
    [[ $scale =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "window-work.sh: scale factor '$scale' is not a number" >&2; exit 2; }
done

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1200x24" "$0" "$@"
fi

# Instructions, in millions, of one kind's measured stretch at one scale.
count() {
    local toggle
    case $1 in
        game) toggle='(anonymous namespace)::playSpins(QWidget&)' ;;
        floor) toggle='(anonymous namespace)::scrollAsSpins((anonymous namespace)::BareBox&)' ;;
    esac
    # A helper process the toolkit forks reports a count of its own; the bench's is the largest.
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$2" valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        --collect-atstart=no --toggle-collect="$toggle" "$bin" "$1" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p' | sort -n | tail -1 | awk '{ printf "%.1f", $1 / 1e6 }'
}

echo "instructions during three losing spins, in millions   floor     game    ratio"
for scale in "${scales[@]}"; do
    floor=$(count floor "$scale")
    game=$(count game "$scale")
    awk -v scale="$scale" -v f="$floor" -v g="$game" \
        'BEGIN { printf "at %-4s                                            %8.1f %8.1f    %5.2f\n", scale "x", f, g, g / f }'
done
