#!/usr/bin/env bash
# The game window beside an empty Qt window, both started the same way under Xvfb:
# start-up to first paint, peak memory, and CPU load during a spin, as medians of
# RUNS runs each and as ratios.  Usage: bench/window.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
bin="$build/bench/bench_window"
[ -x "$bin" ] || { echo "window.sh: $bin is missing; build the bench_window target first" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

declare -A result
for kind in empty game; do
    out=$(for _ in $(seq "$runs"); do BENCH_T0_NS=$(date +%s%N) QT_QPA_PLATFORM=xcb "$bin" "$kind" 2>/dev/null; done)
    result[$kind.paint]=$(field painted_ns <<<"$out" | median)
    result[$kind.cpu]=$(field spin_cpu <<<"$out" | median)
    result[$kind.rss]=$(field maxrss_kib <<<"$out" | median)
    result[$kind.wall]=$(field spin_wall_s <<<"$out" | median)
done

awk -v ep="${result[empty.paint]}" -v gp="${result[game.paint]}" \
    -v ec="${result[empty.cpu]}" -v gc="${result[game.cpu]}" \
    -v er="${result[empty.rss]}" -v gr="${result[game.rss]}" -v gw="${result[game.wall]}" -v runs="$runs" 'BEGIN {
    printf "medians of %d runs          empty window   game window   ratio\n", runs
    printf "start-up to first paint   %9.1f ms   %9.1f ms   %5.2f\n", ep / 1e6, gp / 1e6, gp / ep
    printf "peak memory (RSS)         %9.1f MiB  %9.1f MiB  %5.2f\n", er / 1024, gr / 1024, gr / er
    printf "CPU during a spin         %9.1f %%    %9.1f %%    %5.2f   (spin lasted %.2f s)\n", ec * 100, gc * 100, (ec > 0 ? gc / ec : 0), gw
}'
