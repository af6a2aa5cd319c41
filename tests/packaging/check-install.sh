#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under /usr, checks that every file a desktop
# looks for is in its place, that the installed game starts and keeps its window open, and
# that the program, its manual page, the changelog and the AppStream release all name the
# project's version.
# Usage: check-install.sh BUILD_DIR APP_ID GAMES_DIR VERSION
set -euo pipefail
build=$1 id=$2 games=$3 version=$4
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
fail() { echo "check-install: $*" >&2; exit 1; }

expected=(
    "usr/$games/hraci-automat"
    "usr/$games/hraci-automat-par"
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
    usr/share/doc/hraci-automat/copyright
    usr/share/doc/hraci-automat/changelog.gz
    usr/share/man/man6/hraci-automat.6.gz
    usr/share/man/man6/hraci-automat-par.6.gz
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
QT_QPA_PLATFORM=offscreen timeout 3 "$dest/usr/$games/hraci-automat" >"$dest/out.txt" 2>&1 || status=$?
[ $status -eq 124 ] || fail "the installed game ended by itself (status $status): $(head -3 "$dest/out.txt")"

# One version everywhere: the program's, the manual page's, the newest changelog entry's and
# the newest AppStream release's.
for program in hraci-automat hraci-automat-par; do
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$dest/usr/$games/$program" --version)
    [ "$said" = "$program $version" ] || fail "$program --version says '$said', not '$program $version'"
done
zcat "$dest/usr/share/man/man6/hraci-automat.6.gz" | grep -q "^\.TH .*\"Hrací automat $version\"" \
    || fail "the manual page names another version than $version"
entry=$(zcat "$dest/usr/share/doc/hraci-automat/changelog.gz" | head -1)
[[ $entry == "hraci-automat ($version) "* ]] || fail "the changelog's newest entry is not $version: $entry"
release=$(grep -m1 -o '<release version="[^"]*"' "$dest/usr/share/metainfo/$id.metainfo.xml")
[ "$release" = "<release version=\"$version\"" ] || fail "the AppStream file's newest release is not $version: $release"
echo "check-install: ${#expected[@]} files in place; the installed game runs"
