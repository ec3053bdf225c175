#!/usr/bin/env bash
# Runs the given test program's scaled-screen tests on a display of the given size under the
# openbox window manager, with Qt scaling by the given factor; exits 77 (skipped) when Xvfb or
# openbox is missing.
set -u
programa=${1:?test program}
pantalla=${2:?screen size, e.g. 1024x768}
escala=${3:?scale factor, e.g. 2}
filtro=${4:-PantallaEscalada.*}
command -v xvfb-run >/dev/null && command -v openbox >/dev/null || { echo "Xvfb or openbox missing: skipped"; exit 77; }
exec xvfb-run -a -s "-screen 0 ${pantalla}x24" bash -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$1" "$0" --gtest_filter="$2"
    r=$?
    kill $wm 2>/dev/null
    wait 2>/dev/null
    exit $r' "$programa" "$escala" "$filtro"
