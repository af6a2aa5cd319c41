#!/usr/bin/env bash
# Composes the installed AppStream entry as a software centre's catalogue is made, and fails
# on any error or warning among the composer's hints. The metainfo names its screenshots
# under the game's home page (HOMEPAGE/screenshots/, where the build tree's screenshots/ is
# published); a copy of it names the same files on a server on 127.0.0.1 serving the build
# tree's screenshots/, so the composer fetches them for real without leaving this machine.
# Also checks that the catalogue keeps what the entry gives: each screenshot once, with its
# thumbnails, the icon, the Czech description and the desktop entry's keywords in both
# languages. The screenshots are made first (store-screenshots.sh).
# Usage: check-compose.sh BUILD_DIR APP_ID HOMEPAGE
set -euo pipefail
build=$(cd "$1" && pwd) id=$2 homepage=$3
fail() { echo "check-compose: $*" >&2; exit 1; }
scratch=$(mktemp -d)
server=''
stop() {
    [ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; }
    rm -rf "$scratch"
}
trap stop EXIT
DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
metainfo=$scratch/root/usr/share/metainfo/$id.metainfo.xml
published="$homepage/screenshots/"
pictures=$(grep -o "<image[^>]*>$published[^<]*" "$metainfo" | sed "s|.*>$published||" | sort -u)
[ -n "$pictures" ] || fail "the entry names no screenshot under $published"
for picture in $pictures; do
    [ -s "$build/data/screenshots/$picture" ] || fail "$picture is not in $build/data/screenshots"
done

# The server picks a free port and says which; it ends by itself after a minute at most.
cd "$build/data"
timeout 60 python3 -u -m http.server --bind 127.0.0.1 0 >"$scratch/server.log" 2>&1 &
server=$!
port=''
for _ in $(seq 50); do
    port=$(sed -n 's/^Serving HTTP on [0-9.]* port \([0-9]*\) .*/\1/p' "$scratch/server.log")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || fail "the screenshot server did not start: $(head -3 "$scratch/server.log")"
cd "$scratch"

text=$(cat "$metainfo")
printf '%s\n' "${text//"$published"/"http://127.0.0.1:$port/screenshots/"}" >"$metainfo"

status=0
appstreamcli compose --no-color --print-report=full --origin=hraci-automat --prefix=/usr \
    --result-root=out --data-dir=out/data --media-dir=out/media --media-baseurl=https://media.example.org \
    root >compose.log 2>&1 || status=$?
cat compose.log
[ $status -eq 0 ] || fail "appstreamcli compose failed (status $status)"
hints=$(grep -E '^ *[EW]: ' compose.log || true)
[ -z "$hints" ] || fail "the composer gives errors or warnings: $hints"

catalogue=$(zcat out/data/hraci-automat.xml.gz)
for wanted in "<id>$id</id>" '<keyword>reels</keyword>' '<keyword>výherní automat</keyword>' '<icon type="cached"' \
              'type="thumbnail"' '<description xml:lang="cs">'; do
    [[ $catalogue == *"$wanted"* ]] || fail "the catalogue lacks $wanted"
done
sources=$(grep -c '<image type="source"' <<<"$catalogue" || true)
[ "$sources" -eq "$(wc -w <<<"$pictures")" ] || fail "the catalogue lists $sources pictures for the entry's $(wc -w <<<"$pictures")"
echo "check-compose: composed without an error or a warning; each screenshot once, the icon and the keywords are kept"
