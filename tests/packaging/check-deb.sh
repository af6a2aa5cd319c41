#!/usr/bin/env bash
# Builds the Debian package and checks what it holds, what it depends on, the home page it
# names and the contact address of its maintainer; leaves the package in KEEP_DIR (alone) for
# the checks that read it. The figures tool and the manual pages are looked for where they
# are built (ON).
# Usage: check-deb.sh BUILD_DIR KEEP_DIR APP_ID HOMEPAGE CONTACT_ADDRESS FIGURES_TOOL MANUAL_PAGES
set -euo pipefail
build=$(cd "$1" && pwd)
keep=$2 id=$3 homepage=$4 contact=$5 figures=$6 manuals=$7
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "check-deb: $*" >&2; exit 1; }
rm -rf "$keep"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
    || fail "cpack failed: $(tail -5 "$out/cpack.log")"
deb=$(ls "$out"/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no .deb"

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
outside=$(grep -v '^\./usr/' <<<"$files" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
programs=(hraci-automat)
[ "$figures" = ON ] && programs+=(hraci-automat-par)
expected=(./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml
          ./usr/share/doc/hraci-automat/copyright ./usr/share/doc/hraci-automat/changelog.gz)
for program in "${programs[@]}"; do
    expected+=("./usr/games/$program")
    [ "$manuals" = ON ] && expected+=("./usr/share/man/man6/$program.6.gz")
done
[ "$manuals" = ON ] && expected+=(./usr/share/man/cs/man6/hraci-automat.6.gz)
for file in "${expected[@]}"; do
    grep -qx "$file" <<<"$files" || fail "the package lacks $file"
done
[ "$(dpkg-deb -f "$deb" Homepage)" = "$homepage" ] || fail "the package's Homepage is not $homepage"
[[ $(dpkg-deb -f "$deb" Maintainer) == *"<$contact>" ]] || fail "the package's Maintainer is not at $contact"

depends=$(dpkg-deb -f "$deb" Depends)
# The package names in Depends, one a line, without versions or architectures.
depends_names=$(tr ',|' '\n\n' <<<"$depends" | awk '{ sub(/:.*/, "", $1); print $1 }')
depends_on() { grep -qxF "$1" <<<"$depends_names"; }
for package in libstdc++6 qt6-qpa-plugins fonts-liberation2; do
    depends_on "$package" || fail "Depends lacks $package: $depends"
done
# Each Qt library a program is linked with must come in through a dependency on the package
# that holds it on this machine, whatever this release calls that package.
dpkg-deb -x "$deb" "$out/root"
for program in "${programs[@]}"; do
    binary=$out/root/usr/games/$program
    needed=$(objdump -p "$binary" | awk '$1 == "NEEDED" && $2 ~ /^libQt6/ { print $2 }')
    [ -n "$needed" ] || fail "$program is linked with no Qt library"
    for soname in $needed; do
        path=$(ldd "$binary" | awk -v lib="$soname" '$1 == lib { print $3 }')
        [ -f "$path" ] || fail "$program: $soname is not found on this machine"
        owner=$(dpkg-query -S "$(realpath "$path")" 2>/dev/null | head -1 | cut -d: -f1 || true)
        [ -n "$owner" ] || fail "$program: no package holds $path"
        depends_on "$owner" || fail "Depends lacks $owner, which holds $soname: $depends"
    done
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q '\bqt6-wayland\b' <<<"$recommends" || fail "Recommends lacks qt6-wayland: $recommends"
mkdir -p "$keep"
cp "$deb" "$keep/"
echo "check-deb: $(basename "$deb")"
echo "Depends: $depends"
echo "Recommends: $recommends"
