#!/usr/bin/env bash
# The game window beside an empty Qt window and beside the form alone (the game's controls
# from unit1.ui in the same window, with no picture, rules or screen reader), all started
# the same way under Xvfb, at each screen scale factor given (QT_SCALE_FACTOR; 1 and 2
# unless told): start-up to first paint (median of 3 x RUNS runs) and peak memory there,
# with the game's figure over the form's as a ratio; and CPU load during three losing spins
# (median of RUNS runs) beside the toolkit's floor for the same motion, with the game's over
# the floor's.
# The machine's speed can drift between runs; the ratios drift less than the figures.
# With OTHER=BUILD_DIR2, the game of another build (a change tried, say) runs too, taking
# turns with the rest, in a column of its own with its figure over this build's game's.
# Usage: [OTHER=BUILD_DIR2] bench/window.sh [BUILD_DIR] [RUNS] [SCALE ...]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
scales=("${@:3}")
[ ${#scales[@]} -gt 0 ] || scales=(1 2)
bin="$build/bench/bench_window"
[ -x "$bin" ] || { echo "window.sh: $bin is missing; build the bench_window target first" >&2; exit 1; }
other=${OTHER:+$OTHER/bench/bench_window}
[ -z "$other" ] || [ -x "$other" ] || { echo "window.sh: $other is missing; build the bench_window target there first" >&2; exit 1; }
for scale in "${scales[@]}"; do
    [[ $scale =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "window.sh: scale factor '$scale' is not a number" >&2; exit 2; }
done

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1200x24" "$0" "$@"
fi

settle_s=0.3 # the pause before each start-up
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The run-to-run spread: the distance between the first and third quartiles.
spread() { sort -g | awk '{ v[NR] = $1 } END { print v[int(NR * 3 / 4) + 1] - v[int(NR / 4) + 1] }'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

printf 'medians of %d runs (start-up: %d)  empty window    form alone   game window   ratio%s\n' "$runs" $((runs * 3)) \
    "${other:+     other build   ratio}"
for scale in "${scales[@]}"; do
    declare -A result=()
    # Runs of the kinds alternate, so a drift in the machine's speed falls on all of them.
    # Start-up varies more than the rest and costs a fraction of a second: three times the
    # runs, each ending at the first frame. Memory is taken there. A start-up right after
    # another is slowed by its aftermath (the X server letting go of the last window, the
    # last process's helpers ending), by more than a tenth; so each waits for that to pass,
    # and the kinds take turns at going first, so none always follows the same one.
    declare -A out=()
    # The other build's game runs as the kind "other".
    run() { # KIND [start-up]
        local program=$bin kind=$1
        [ "$kind" != other ] || { program=$other; kind=game; }
        QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$program" "$kind" "${@:2}" 2>/dev/null
    }
    kinds=(empty form game ${other:+other})
    for i in $(seq 0 $((runs * 3 - 1))); do
        for k in "${!kinds[@]}"; do
            kind=${kinds[(i + k) % ${#kinds[@]}]}
            sleep "$settle_s"
            out[$kind.start]+=$(BENCH_T0_NS=$(date +%s%N) run "$kind" start-up)$'\n'
        done
    done
    spinners=(game floor ${other:+other})
    for i in $(seq 0 $((runs - 1))); do
        for k in "${!spinners[@]}"; do
            kind=${spinners[(i + k) % ${#spinners[@]}]}
            out[$kind.spin]+=$(run "$kind")$'\n'
        done
    done
    for kind in "${kinds[@]}"; do
        result[$kind.paint]=$(field painted_ns <<<"${out[$kind.start]}" | median)
        result[$kind.spread]=$(field painted_ns <<<"${out[$kind.start]}" | spread)
        result[$kind.rss]=$(field maxrss_kib <<<"${out[$kind.start]}" | median)
    done
    for kind in "${spinners[@]}"; do
        result[$kind.cpu]=$(field spin_cpu <<<"${out[$kind.spin]}" | median)
        result[$kind.wall]=$(field spin_wall_s <<<"${out[$kind.spin]}" | median)
    done
    # An empty window idles through the spin, so the CPU load's base is the toolkit's floor.
    awk -v scale="$scale" -v ep="${result[empty.paint]}" -v fp="${result[form.paint]}" -v gp="${result[game.paint]}" \
        -v er="${result[empty.rss]}" -v fr="${result[form.rss]}" -v gr="${result[game.rss]}" \
        -v ec="${result[floor.cpu]}" -v gc="${result[game.cpu]}" -v gw="${result[game.wall]}" \
        -v other="${other:+1}" -v op="${result[other.paint]:-0}" -v or="${result[other.rss]:-0}" -v oc="${result[other.cpu]:-0}" \
        -v es="${result[empty.spread]}" -v fs="${result[form.spread]}" -v gs="${result[game.spread]}" -v os="${result[other.spread]:-0}" 'BEGIN {
        printf "at %sx\n", scale
        printf "  start-up to first paint   %9.1f ms   %9.1f ms  %9.1f ms   %5.2f", ep / 1e6, fp / 1e6, gp / 1e6, gp / fp
        if (other) printf "   %9.1f ms   %5.2f", op / 1e6, op / gp
        printf "\n    its spread (quartiles)  %9.1f ms   %9.1f ms  %9.1f ms        ", es / 1e6, fs / 1e6, gs / 1e6
        if (other) printf "   %9.1f ms", os / 1e6
        printf "\n  memory at first paint     %9.1f MiB  %9.1f MiB %9.1f MiB  %5.2f", er / 1024, fr / 1024, gr / 1024, gr / fr
        if (other) printf "   %9.1f MiB  %5.2f", or / 1024, or / gr
        printf "\n  CPU during a spin *       %9.2f %%                  %9.2f %%    %5.2f", ec * 100, gc * 100, gc / ec
        if (other) printf "   %9.2f %%    %5.2f", oc * 100, oc / gc
        printf "   (spin lasted %.2f s)\n", gw
    }'
    unset result out
done
echo "ratio: the game over the form alone; for the CPU load, the game over the toolkit's floor"
echo "* over three losing spins in a row; in the first column, the toolkit's floor: the empty"
echo "  window with a bare box at the reel box's place and of its size, whose columns move as"
echo "  the reels do, tick by tick, at the spin's pace, for as many spins"
