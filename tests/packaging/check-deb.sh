#!/usr/bin/env bash
# Builds the Debian package and checks what it holds and what it depends on; with KEEP_DIR,
# leaves the package there (alone) for the checks that read it.
# Usage: check-deb.sh BUILD_DIR [KEEP_DIR]
set -euo pipefail
build=$(cd "$1" && pwd)
keep=${2:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "check-deb: $*" >&2; exit 1; }
[ -z "$keep" ] || rm -rf "$keep"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
    || fail "cpack failed: $(tail -5 "$out/cpack.log")"
deb=$(ls "$out"/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no .deb"

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
outside=$(grep -v '^\./usr/' <<<"$files" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
for file in ./usr/games/hraci-automat ./usr/games/hraci-automat-par ./usr/share/applications/org.example.hraciautomat.desktop \
            ./usr/share/metainfo/org.example.hraciautomat.metainfo.xml ./usr/share/doc/hraci-automat/copyright \
            ./usr/share/doc/hraci-automat/changelog.gz ./usr/share/man/man6/hraci-automat.6.gz \
            ./usr/share/man/man6/hraci-automat-par.6.gz; do
    grep -qx "$file" <<<"$files" || fail "the package lacks $file"
done

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libstdc++6 qt6-qpa-plugins fonts-liberation2; do
    grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q '\bqt6-wayland\b' <<<"$recommends" || fail "Recommends lacks qt6-wayland: $recommends"
if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp "$deb" "$keep/"
fi
echo "check-deb: $(basename "$deb")"
echo "Depends: $depends"
echo "Recommends: $recommends"
