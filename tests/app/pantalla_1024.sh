#!/usr/bin/env bash
# Runs the given test program's small-screen tests on a display of 1024 x 768 with the openbox
# window manager, as a shop's screen is; exits 77 (skipped) when Xvfb or openbox is missing.
set -u
programa=${1:?test program}
filtro=${2:-PantallaPequena.*}
command -v xvfb-run >/dev/null && command -v openbox >/dev/null || { echo "Xvfb or openbox missing: skipped"; exit 77; }
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    QT_QPA_PLATFORM=xcb "$0" --gtest_filter="$1"
    r=$?
    kill $wm 2>/dev/null
    wait 2>/dev/null
    exit $r' "$programa" "$filtro"
