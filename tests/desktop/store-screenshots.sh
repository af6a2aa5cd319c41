#!/usr/bin/env bash
# The pictures software centres show: the game window in openbox's frame on a virtual screen,
# at scale 2 so that the centres' thumbnails are sharp, the frame drawn at that scale too
# (store-frame/). Writes ready.png, maxi-win.png and question.png into OUTPUT_DIR, which is
# published under the game's home page as screenshots/.
# Usage: store-screenshots.sh GRABWINDOW OUTPUT_DIR
set -euo pipefail
grabwindow=$1 out=$2
fail() { echo "store-screenshots: $*" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
screen=2212x1330x24 openbox_config=$here/store-frame/rc.xml . "$here/x11-session.sh"
mkdir -p "$out"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$grabwindow" "$scratch"
for picture in ready maxi-win question; do
    cp "$scratch/$picture.png" "$out/"
    echo "store-screenshots: $out/$picture.png"
done
