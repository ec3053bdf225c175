#!/usr/bin/env bash
# By hand, on a real display: a ticket entered, finished and both questions answered, and the next
# ticket's article typed in one go; prints the last two tickets stored and leaves the screen in
# the PNG given (the new ticket shows the article's line).
# Run: xvfb-run -a -s "-screen 0 1280x1024x24" tests/pos/teclas_tickets_xvfb.sh build/rel shot.png
set -u
build=$(cd "${1:?release build folder}" && pwd)
shot=$(realpath -m "${2:-ticket.png}")
ajustes_extra='[OpcionesTPV]\nAbrirTicketsInicio=Si\nImprimirTickets=No\n'
. "$(dirname "$0")/../support/programa_xvfb.sh"
genera_y_arranca "$build"
sleep 0.5
ref=$(sqlite3 "$work/01.MDB" "SELECT Referencia FROM Articulos WHERE Stock > 5 AND \"PVP 1\" > 0 ORDER BY Referencia LIMIT 1")
xdotool key Escape; sleep 2      # the register dialog; the ticket window opens on the employee
xdotool key --delay 30 Return Return; xdotool type --delay 30 "$ref"; xdotool key Return F12; sleep 1
# As fast as xdotool types: on to the amount, Enter, "S" twice, the employee and no machine, the code.
xdotool key --delay 15 Return Return Return Return s s Return Return
xdotool type --delay 15 "$ref"
xdotool key Return
sleep 2
import -window root "$shot"
sqlite3 "$work/01.MDB" "SELECT \"Numero\", \"Entrega\" FROM \"Cabecera Tickets de Venta\" ORDER BY \"Numero\" DESC LIMIT 2"
kill "$programa" "$wm" 2>/dev/null
wait 2>/dev/null
rm -rf "$work"
