#!/usr/bin/env bash
# On a real display: two registers added from the menu, one with an opening balance of
# 131.072,01 typed at a typist's pace, one of 9.999.999.999,99 typed in one burst (its decimal
# comma by the dot key); leaves the screen in the PNG given (the box shows the last one as typed)
# and fails when either is stored otherwise than typed.
# Run: tests/support/en_xvfb.sh tests/pos/saldo_inicial_xvfb.sh build/rel shot.png
set -u
build=$(cd "${1:?release build folder}" && pwd)
shot=$(realpath -m "${2:-saldo.png}")
. "$(dirname "$0")/../support/programa_xvfb.sh"
genera_y_arranca "$build"
xdotool key --delay 100 alt+t c; sleep 2
xdotool key ctrl+d; sleep 0.5
xdotool key Return    # past the proposed code
xdotool type --delay 90 "Caja grande"; xdotool key --delay 90 Return
xdotool type --delay 90 "131072,01"; xdotool key --delay 90 Return ctrl+g; sleep 1
xdotool key ctrl+d; sleep 0.5
xdotool key --delay 15 Return
xdotool type --delay 15 "Caja mayor"; xdotool key --delay 15 Return
xdotool type --delay 15 "9999999999.99"; xdotool key --delay 15 Return ctrl+g
sleep 1.5
import -window root "$shot"
comprueba "registers" "Caja grande 131072.01
Caja mayor 9999999999.99" "$(sqlite3 "$work/01.MDB" "SELECT Nombre || ' ' || printf('%.2f', \"Saldo Inicial\") FROM Cajas ORDER BY Codigo DESC LIMIT 2" | sort)"
termina
