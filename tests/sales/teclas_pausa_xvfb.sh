#!/usr/bin/env bash
# On a real display: in "Facturas de Venta", a typist who does not look types an article under its
# minimum stock and its Enter at 60-120 ms a key, pauses (0.8 s, then 2 s, in a second invoice), and
# types its quantity and the next line on; each "Stock inferior al mínimo." is answered once the
# typist has stopped and read it. Fails when a line stored differs from what was typed (its article
# and quantity, in order).
# Run: tests/support/en_xvfb.sh tests/sales/teclas_pausa_xvfb.sh build/rel
set -u
build=$(cd "${1:?release build folder}" && pwd)
. "$(dirname "$0")/../support/programa_xvfb.sh"
genera_y_arranca "$build"
escaso=$(sqlite3 "$work/01.MDB" "SELECT Referencia FROM Articulos WHERE \"PVP 1\" > 100 ORDER BY Referencia LIMIT 1")
otro=$(sqlite3 "$work/01.MDB" "SELECT Referencia FROM Articulos WHERE Stock - \"Stock Minimo\" > 80 AND \"PVP 1\" > 0 ORDER BY Referencia LIMIT 1")
cliente=$(sqlite3 "$work/01.MDB" "SELECT MIN(Codigo) FROM Clientes WHERE Codigo > 0")
letras() { echo "$1" | sed 's/./& /g'; }
# Each key 60-120 ms after the one before; a pause between two calls is the whole gap.
teclea() {
    xdotool key "$1"; shift
    for k in "$@"; do sleep "0.$(printf '%03d' $((60 + RANDOM % 61)))"; xdotool key "$k"; done
}
# The boxes on screen answered once read, one by one; the main window's name says none stands.
cajas() { for i in 1 2 3 4; do sleep 1.2; [ "$(activa)" = "$principal" ] && return; xdotool key Return; done; }
principal=$(activa)
primero=$(sqlite3 "$work/01.MDB" "SELECT IFNULL(MAX(Numero), 0) FROM \"Cabecera Facturas de Venta\"")
xdotool key alt+v; sleep 0.5; xdotool key --delay 100 Down Down Down Down Down Down Down Return; sleep 2
for pausa in 0.8 2; do
    sqlite3 "$work/01.MDB" "UPDATE Articulos SET Stock = 5, \"Stock Minimo\" = 5 WHERE Referencia = '$escaso'"
    xdotool key ctrl+d; sleep 1
    # The customer box and the grid's first cell, where the window shows them at 1280x1024.
    xdotool mousemove 605 191 click 1; sleep 0.5; xdotool type --delay 40 "$cliente"; sleep 0.3
    xdotool mousemove 69 557 click 1; cajas; sleep 0.5
    teclea $(letras "$escaso") Return
    sleep "$pausa"
    teclea 4 0 0 Return ctrl+n $(letras "$otro") Return 3 Return
    cajas
    sleep 1; xdotool key ctrl+g; sleep 1.5
done
tecleadas=$(for i in 1 2; do echo "$escaso x400, $otro x3"; done)
guardadas=$(sqlite3 "$work/01.MDB" "SELECT (SELECT group_concat(Articulo || ' x' || printf('%g', Cantidad), ', ') FROM (SELECT Articulo, Cantidad FROM \"Lineas Facturas de Venta\" l WHERE l.Numero = c.Numero ORDER BY Linea)) FROM \"Cabecera Facturas de Venta\" c WHERE Numero > $primero ORDER BY Numero")
comprueba "invoices" "$tecleadas" "$guardadas"
termina
