#!/usr/bin/env bash
# On a real display: a ticket entered, finished and both questions answered, and the next
# ticket's article typed in one go; leaves the screen in the PNG given (the new ticket shows the
# article's line) and fails when the ticket stored differs from what was typed.
# Run: tests/support/en_xvfb.sh tests/pos/teclas_tickets_xvfb.sh build/rel shot.png
set -u
build=$(cd "${1:?release build folder}" && pwd)
shot=$(realpath -m "${2:-ticket.png}")
ajustes_extra='[OpcionesTPV]\nAbrirTicketsInicio=Si\nImprimirTickets=No\n'
. "$(dirname "$0")/../support/programa_xvfb.sh"
genera_y_arranca "$build"
sleep 0.5
ref=$(sqlite3 "$work/01.MDB" "SELECT Referencia FROM Articulos WHERE Stock > 5 AND \"PVP 1\" > 0 ORDER BY Referencia LIMIT 1")
primero=$(sqlite3 "$work/01.MDB" "SELECT IFNULL(MAX(Numero), 0) FROM \"Cabecera Tickets de Venta\"")
xdotool key Escape; sleep 2      # the register dialog; the ticket window opens on the employee
xdotool key --delay 30 Return Return; xdotool type --delay 30 "$ref"; xdotool key Return F12; sleep 1
# As fast as xdotool types: on to the amount, Enter, "S" twice, the employee and no machine, the code.
xdotool key --delay 15 Return Return Return Return s s Return Return
xdotool type --delay 15 "$ref"
xdotool key Return
sleep 2
import -window root "$shot"
# The ticket finished, as typed: its article once, tendered its amount as proposed; the next one
# is on screen, not stored.
comprueba "tickets" "$ref x1, tendered $(sqlite3 "$work/01.MDB" "SELECT printf('%.2f', \"PVP 1\" * (1 + IFNULL((SELECT IVA FROM \"Tipos de Impuestos\" t WHERE t.Codigo = a.\"Tipo Impuesto\"), 0) / 100)) FROM Articulos a WHERE Referencia = '$ref'")" "$(sqlite3 "$work/01.MDB" "SELECT (SELECT group_concat(Articulo || ' x' || printf('%g', Cantidad), ', ') FROM (SELECT Articulo, Cantidad FROM \"Lineas Tickets de Venta\" l WHERE l.Numero = c.Numero ORDER BY Linea)) || ', tendered ' || printf('%.2f', Entrega) FROM \"Cabecera Tickets de Venta\" c WHERE Numero > $primero ORDER BY Numero")"
termina
