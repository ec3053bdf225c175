#!/usr/bin/env bash
# On a real display: registers added from the menu with opening balances typed with their thousands
# points at every typist's pace; then the last one's balance, 100, typed over with "1.23,4" at a
# person's pace: the comma is refused in a box, the "4" typed on before it could be read goes
# nowhere, and the box shows 100 again (left in the PNG given). Fails when a balance is stored
# otherwise than typed, or the refused one otherwise than 100.
# Run: tests/support/en_xvfb.sh tests/pos/saldo_miles_xvfb.sh build/rel shot.png
set -u
build=$(cd "${1:?release build folder}" && pwd)
shot=$(realpath -m "${2:-saldo_miles.png}")
. "$(dirname "$0")/../support/programa_xvfb.sh"
genera_y_arranca "$build"
letras() { echo "$1" | sed 's/./& /g; s/\./period/g; s/,/comma/g'; }
teclea() {
    local min=$1 max=$2; shift 2
    if [ "$min" = "$max" ]; then xdotool key --delay "$min" "$@"; return; fi
    for k in "$@"; do xdotool key "$k"; sleep "0.$(printf '%03d' $((min + RANDOM % (max - min + 1))))"; done
}
# A register: its name and its balance typed at a pace, then saved.
alta() {
    xdotool key ctrl+d; sleep 0.5
    xdotool key Return; xdotool type --delay 60 "$1"; xdotool key Return
    teclea $3 $(letras "$2") Return ctrl+g; sleep 1
}
principal=$(xdotool getactivewindow getwindowname)
xdotool key --delay 100 alt+t c; sleep 2
alta "Uno" "1.234.567" "15 15"
alta "Dos" "150.000" "60 120"
alta "Tres" "12.000" "150 250"
alta "Cuatro" "1.234.56" "250 400"
xdotool key ctrl+d; sleep 0.5
xdotool key Return; xdotool type --delay 60 "Cinco"; xdotool key Return
teclea 60 120 1 0 0 Return; sleep 0.5
# Esc: back into the balance box, which selects its 100,00 to be typed over.
xdotool key Escape; sleep 0.5
teclea 60 120 $(letras "1.23,4")
sleep 1.2
import -window root "$shot"
[ "$(activa)" != "$principal" ] && xdotool key Return
sleep 0.5
xdotool key Return ctrl+g; sleep 1.5
comprueba "registers" "Cinco 100.00
Cuatro 1234.56
Dos 150000.00
Tres 12000.00
Uno 1234567.00" "$(sqlite3 "$work/01.MDB" "SELECT Nombre || ' ' || printf('%.2f', \"Saldo Inicial\") FROM Cajas ORDER BY Codigo DESC LIMIT 5" | sort)"
termina
