#!/usr/bin/env bash
# The game window beside an empty Qt window, both started the same way under Xvfb, at each
# screen scale factor given (QT_SCALE_FACTOR; 1 and 2 unless told): start-up to first paint
# (median of 3 x RUNS runs), peak memory and CPU load during a spin (medians of RUNS runs),
# with the game's figure over the empty window's as a ratio.
# Usage: bench/window.sh [BUILD_DIR] [RUNS] [SCALE ...]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
scales=("${@:3}")
[ ${#scales[@]} -gt 0 ] || scales=(1 2)
bin="$build/bench/bench_window"
[ -x "$bin" ] || { echo "window.sh: $bin is missing; build the bench_window target first" >&2; exit 1; }
for scale in "${scales[@]}"; do
    [[ $scale =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "window.sh: scale factor '$scale' is not a number" >&2; exit 2; }
done

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1200x24" "$0" "$@"
fi

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

printf 'medians of %d runs (start-up: %d)  empty window   game window   ratio\n' "$runs" $((runs * 3))
for scale in "${scales[@]}"; do
    declare -A result=()
    for kind in empty game; do
        # Start-up varies more than the rest and costs a fraction of a second: three times
        # the runs, each ending at the first frame.
        out=$(for _ in $(seq $((runs * 3))); do
            BENCH_T0_NS=$(date +%s%N) QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$bin" "$kind" start-up 2>/dev/null
        done)
        result[$kind.paint]=$(field painted_ns <<<"$out" | median)
        out=$(for _ in $(seq "$runs"); do
            QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$bin" "$kind" 2>/dev/null
        done)
        result[$kind.cpu]=$(field spin_cpu <<<"$out" | median)
        result[$kind.rss]=$(field maxrss_kib <<<"$out" | median)
        result[$kind.wall]=$(field spin_wall_s <<<"$out" | median)
    done
    # An empty window idles through the spin, so its CPU load is no base for a ratio.
    awk -v scale="$scale" -v ep="${result[empty.paint]}" -v gp="${result[game.paint]}" \
        -v ec="${result[empty.cpu]}" -v gc="${result[game.cpu]}" \
        -v er="${result[empty.rss]}" -v gr="${result[game.rss]}" -v gw="${result[game.wall]}" 'BEGIN {
        printf "at %sx\n", scale
        printf "  start-up to first paint   %9.1f ms   %9.1f ms   %5.2f\n", ep / 1e6, gp / 1e6, gp / ep
        printf "  peak memory (RSS)         %9.1f MiB  %9.1f MiB  %5.2f\n", er / 1024, gr / 1024, gr / er
        printf "  CPU during a spin         %9.2f %%    %9.2f %%    %s   (spin lasted %.2f s)\n", ec * 100, gc * 100,
               (ec >= 0.001 ? sprintf("%5.2f", gc / ec) : "  idle"), gw
    }'
    unset result
done
