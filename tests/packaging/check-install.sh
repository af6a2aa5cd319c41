#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under /usr, checks that every file a desktop
# looks for is in its place, that the installed game starts and keeps its window open, that
# the program, its manual pages, the changelog and the AppStream release all name the
# project's version, and that the AppStream entry and the copyright file name the game's home.
# The figures tool and the manual pages are looked for where they are built (ON).
# Usage: check-install.sh BUILD_DIR APP_ID GAMES_DIR VERSION HOMEPAGE FIGURES_TOOL MANUAL_PAGES
set -euo pipefail
build=$1 id=$2 games=$3 version=$4 homepage=$5 figures=$6 manuals=$7
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
fail() { echo "check-install: $*" >&2; exit 1; }

programs=(hraci-automat)
[ "$figures" = ON ] && programs+=(hraci-automat-par)
expected=(
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
    usr/share/doc/hraci-automat/copyright
    usr/share/doc/hraci-automat/changelog.gz
)
for program in "${programs[@]}"; do
    expected+=("usr/$games/$program")
    [ "$manuals" = ON ] && expected+=("usr/share/man/man6/$program.6.gz")
done
[ "$manuals" = ON ] && expected+=(usr/share/man/cs/man6/hraci-automat.6.gz)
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
for program in "${programs[@]}"; do
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$dest/usr/$games/$program" --version)
    [ "$said" = "$program $version" ] || fail "$program --version says '$said', not '$program $version'"
done
if [ "$manuals" = ON ]; then
    for page in man6 cs/man6; do
        zcat "$dest/usr/share/man/$page/hraci-automat.6.gz" | grep -q "^\.TH .*\"Hrací automat $version\"" \
            || fail "the manual page in $page names another version than $version"
    done
fi
entry=$(zcat "$dest/usr/share/doc/hraci-automat/changelog.gz" | head -1)
[[ $entry == "hraci-automat ($version) "* ]] || fail "the changelog's newest entry is not $version: $entry"
release=$(grep -m1 -o '<release version="[^"]*"' "$dest/usr/share/metainfo/$id.metainfo.xml")
[ "$release" = "<release version=\"$version\"" ] || fail "the AppStream file's newest release is not $version: $release"

# One home: the AppStream entry's home page and screenshots, and the copyright's source.
metainfo=$dest/usr/share/metainfo/$id.metainfo.xml
grep -qxF "  <url type=\"homepage\">$homepage</url>" "$metainfo" || fail "the AppStream entry's home page is not $homepage"
while read -r image; do
    [[ $image == "$homepage/screenshots/"* ]] || fail "a screenshot lies outside $homepage/screenshots/: $image"
done < <(grep -o '<image[^>]*>[^<]*' "$metainfo" | sed 's/.*>//')
grep -qxF "Source: $homepage" "$dest/usr/share/doc/hraci-automat/copyright" || fail "the copyright's Source is not $homepage"
echo "check-install: ${#expected[@]} files in place; the installed game runs"
