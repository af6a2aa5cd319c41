#!/usr/bin/env bash
# The picture software centres show: the game window with a blinking win, in openbox's frame
# on a virtual screen, at scale 2 so that the centres' thumbnails are sharp. Writes
# window.png into OUTPUT_DIR; copy it to data/screenshots/ to publish it.
# Usage: store-screenshot.sh GRABWINDOW OUTPUT_DIR
set -euo pipefail
grabwindow=$1 out=$2
fail() { echo "store-screenshot: $*" >&2; exit 1; }
screen=2560x1600x24 . "$(dirname "$0")/x11-session.sh"
mkdir -p "$out"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$grabwindow" "$out"
echo "store-screenshot: $out/window.png"
