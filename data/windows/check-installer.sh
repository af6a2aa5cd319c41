#!/bin/sh
# check-installer.sh SETUP.EXE WINE-RUN QT: under Wine, in a Wine prefix of its own, the
# installer's silent mode installs the game for the current user with its Start-menu entry
# and its entry in "Apps & features" with the version; the installed game starts; the silent
# uninstall takes away every file, folder, entry and key it put down.
set -eu
setup=$1 wine_run=$2 qt=$3
[ -f "$setup" ] || { echo "no installer $setup: cmake --build build-windows --target windows_packages makes it"; exit 1; }
export HA_WINEPREFIX="$(dirname "$setup")/installer-wine"
rm -rf "$HA_WINEPREFIX"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\HraciAutomat'
run() { "$wine_run" "$qt" "$@"; }
fail() { echo "check-installer: $*"; exit 1; }

run "$setup" /S /CurrentUser
/usr/lib/wine/wineserver -w
home=$(find "$HA_WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
folder="$home/AppData/Local/Programs/Hraci automat"
[ -f "$folder/hraci-automat.exe" ] || fail "the game is not in $folder"
[ -f "$folder/uninstall.exe" ] || fail "no uninstaller in $folder"
find "$home" -name 'Hrací automat.lnk' | grep -q . || fail "no Start-menu entry"
run reg query "$key" /v DisplayVersion | grep -q "$(basename "$setup" | sed 's/^hraci-automat-\(.*\)-setup.exe$/\1/')" ||
    fail "Apps & features does not show the version"

# The installed game starts and keeps running until it is stopped.
(cd "$folder" && QT_QPA_PLATFORM=offscreen timeout 8 "$wine_run" "" ./hraci-automat.exe) && fail "the installed game ended by itself" ||
    [ $? -eq 124 ] || fail "the installed game did not start"

# The uninstaller runs a copy of itself from the temporary folder, which removes the original;
# it has done so within half a minute.
run "$folder/uninstall.exe" /S /CurrentUser
for _ in $(seq 60); do
    [ -e "$folder" ] || break
    sleep 0.5
done
[ ! -e "$folder" ] || fail "left behind: $(find "$folder" | head -n 5)"
! find "$home" -name 'Hrací automat.lnk' | grep -q . || fail "the Start-menu entry is left"
! run reg query "$key" >/dev/null 2>&1 || fail "the Apps & features entry is left"
echo "installed, started and removed without a trace"
