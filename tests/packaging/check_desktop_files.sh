#!/bin/sh
# check_desktop_files.sh man|desktop|metainfo|unit FILE: fails with the tool's complaints, 77 when
# the tool is not installed.
set -u
kind=$1 file=$2
need() { command -v "$1" >/dev/null 2>&1 || { echo "skipped: $1 is not installed"; exit 77; }; }
case "$kind" in
    man)
        need man
        # groff reports what it cannot lay out on stderr; a clean page prints nothing there.
        errors=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$file" 2>&1 >/dev/null)
        [ -z "$errors" ] || { echo "$errors"; exit 1; }
        # The sections a reader looks for.
        for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES; do
            grep -q "^\.SH \"*$section\"*\$" "$file" || { echo "no section $section"; exit 1; }
        done
        ;;
    desktop)
        need desktop-file-validate
        out=$(desktop-file-validate "$file" 2>&1)
        [ -z "$out" ] || { echo "$out"; exit 1; }
        ;;
    metainfo)
        need appstreamcli
        # --no-net: the screenshot and homepage addresses are not fetched (no network in CI).
        appstreamcli validate --no-net "$file" || exit 1
        ;;
    unit)
        need systemd-analyze
        # A user manager of its own for the check; verify only warns about unknown keys and
        # sections (status 0), so anything it prints fails too. The manual page it names is
        # not installed while testing a build.
        runtime=$(mktemp -d) || exit 1
        out=$(XDG_RUNTIME_DIR="$runtime" systemd-analyze --user --man=no verify "$file" 2>&1)
        status=$?
        rm -rf "$runtime"
        [ "$status" -eq 0 ] && [ -z "$out" ] || { echo "$out"; exit 1; }
        ;;
    *) echo "usage: $0 man|desktop|metainfo|unit FILE"; exit 2 ;;
esac
