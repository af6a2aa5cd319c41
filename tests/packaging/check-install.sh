#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under /usr, checks that every file a desktop
# looks for is in its place, and that the installed game starts and keeps its window open.
# Usage: check-install.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
fail() { echo "check-install: $*" >&2; exit 1; }

expected=(
    usr/bin/hraci-automat
    usr/bin/hraci-automat-par
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
    usr/share/doc/hraci-automat/LICENSE
)
for size in 16 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    [ -s "$dest/$file" ] || fail "missing after install: /$file"
done
for size in 16 32 48 64 128 256; do
    file "$dest/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "$size x $size" \
        || fail "the ${size}x${size} icon has another size"
done
grep -qx "Icon=$id" "$dest/usr/share/applications/$id.desktop" || fail "the desktop entry names another icon"

# The installed program runs until it is stopped: it found everything it needs.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$dest/usr/bin/hraci-automat" >"$dest/out.txt" 2>&1 || status=$?
[ $status -eq 124 ] || fail "the installed game ended by itself (status $status): $(head -3 "$dest/out.txt")"
echo "check-install: ${#expected[@]} files in place; the installed game runs"
