#!/bin/sh
# wine-run.sh QT_PREFIX PROGRAM [ARGUMENT...]: runs a Windows program built here under Wine,
# as CMake and CTest run the programs of a Windows build. The DLLs it needs (MinGW's run-time
# libraries, Qt's) are found along WINEPATH; Wine keeps its settings in a prefix of its own
# (HA_WINEPREFIX, by default in the user's cache), made once; Wine's own notes stay quiet.
set -eu
qt=$1
shift
export WINEPREFIX="${HA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/hraci-automat/wine}"
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPATH="$qt/bin;$runtime;/usr/x86_64-w64-mingw32/lib"
# Run by another program, a Windows program under Wine has no console, and Qt would send its
# messages and the test logs to the debugger instead of the standard streams.
export QT_FORCE_STDERR_LOGGING="${QT_FORCE_STDERR_LOGGING:-1}"
# Wine hands the Windows program the build machine's QT_ variables only as WINEQT_ ones.
for variable in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    export "WINE$variable=$(printenv "$variable")"
done
wine=/usr/lib/wine/wine64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    # Tests run side by side: one of them makes the prefix, the others wait for it.
    flock "$WINEPREFIX" sh -c "[ -f '$WINEPREFIX/system.reg' ] || { '$wine' wineboot --init && /usr/lib/wine/wineserver -w; }" >/dev/null 2>&1
fi
exec "$wine" "$@"
