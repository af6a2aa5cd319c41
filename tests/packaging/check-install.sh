#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under /usr, checks that every file a desktop
# looks for is in its place, that the installed game starts and keeps its window open, that
# the program, its manual pages, the changelog and the AppStream release all name the
# project's version, and that the files name the game as configured: its application id, its
# home, its developers' id and contact address.
# The figures tool and the manual pages are looked for where they are built (ON).
# Usage: check-install.sh BUILD_DIR GAMES_DIR VERSION DEVELOPER_ID APP_ID HOMEPAGE CONTACT_ADDRESS FIGURES_TOOL MANUAL_PAGES
set -euo pipefail
build=$1 games=$2 version=$3 developer=$4 id=$5 homepage=$6 contact=$7 figures=$8 manuals=$9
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

# One name and one home: the AppStream entry's id, its desktop entry, developer, contact, home
# page and screenshots, each picture named once; the copyright's contact and source; the
# changelog's sign-off.
metainfo=$dest/usr/share/metainfo/$id.metainfo.xml
copyright=$dest/usr/share/doc/hraci-automat/copyright
for line in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
            "<developer id=\"$developer\">" "<update_contact>$contact</update_contact>" \
            "<url type=\"homepage\">$homepage</url>"; do
    grep -qxF "  $line" "$metainfo" || fail "the AppStream entry lacks the line $line"
done
images=$(grep -o '<image[^>]*>[^<]*' "$metainfo" | sed 's/.*>//')
[ -n "$images" ] || fail "the AppStream entry names no screenshot"
while read -r image; do
    [[ $image == "$homepage/screenshots/"* ]] || fail "a screenshot lies outside $homepage/screenshots/: $image"
done <<<"$images"
repeated=$(sort <<<"$images" | uniq -d)
[ -z "$repeated" ] || fail "the AppStream entry names a picture more than once: $repeated"
grep -qxF "Source: $homepage" "$copyright" || fail "the copyright's Source is not $homepage"
[[ $(grep '^Upstream-Contact:' "$copyright") == *"<$contact>" ]] || fail "the copyright's Upstream-Contact is not $contact"
zcat "$dest/usr/share/doc/hraci-automat/changelog.gz" | grep -qF "<$contact>  " || fail "the changelog is not signed with $contact"
echo "check-install: ${#expected[@]} files in place; the installed game runs"
