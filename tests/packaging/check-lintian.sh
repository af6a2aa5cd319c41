#!/usr/bin/env bash
# Runs lintian, pedantic, on the Debian package in PACKAGE_DIR: prints every tag it finds and
# fails on an error or a warning.
# Usage: check-lintian.sh PACKAGE_DIR
set -euo pipefail
fail() { echo "check-lintian: $*" >&2; exit 1; }
debs=("$1"/*.deb)
[ -f "${debs[0]}" ] || fail "no package in $1 (the debian_package test leaves it there)"
status=0
lintian --pedantic --info --fail-on error,warning "${debs[@]}" || status=$?
[ $status -eq 0 ] || fail "lintian finds errors or warnings in $(basename "${debs[0]}")"
echo "check-lintian: $(basename "${debs[0]}") has no error or warning"
