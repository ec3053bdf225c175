#!/usr/bin/env bash
# ctest's runner of a real-display key script: skipped (exit 77) where Xvfb, openbox, xdotool or
# sqlite3 is missing; else the script on a display of its own at 1280x1024, its exit its own.
# Run: tests/support/en_xvfb.sh tests/pos/teclas_fin_ticket_xvfb.sh build/rel [its arguments]
set -u
script=${1:?script}
shift
for herramienta in xvfb-run Xvfb xauth openbox xdotool sqlite3; do
    if ! command -v "$herramienta" >/dev/null 2>&1; then
        echo "skipped: $herramienta is not installed"
        exit 77
    fi
done
# The program shows on that display, whatever the tests around it use.
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$script" "$@"
