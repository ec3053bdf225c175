#!/usr/bin/env bash
# On a real display: in "Facturas de Venta", lines typed by xdotool at 15 ms and at 60-120 ms
# a key, an article at its minimum stock among them: its code and quantity typed in one go ("code
# Enter 400 Enter"), each "Stock inferior al mínimo." answered once read. Fails when a line stored
# in either invoice differs from what was typed (its article and quantity, in order).
# Run: tests/support/en_xvfb.sh tests/sales/teclas_factura_xvfb.sh build/rel
set -u
build=$(cd "${1:?release build folder}" && pwd)
. "$(dirname "$0")/../support/programa_xvfb.sh"
genera_y_arranca "$build"
escaso=$(sqlite3 "$work/01.MDB" "SELECT Referencia FROM Articulos WHERE \"PVP 1\" > 100 ORDER BY Referencia LIMIT 1")
otro=$(sqlite3 "$work/01.MDB" "SELECT Referencia FROM Articulos WHERE Stock - \"Stock Minimo\" > 80 AND \"PVP 1\" > 0 ORDER BY Referencia LIMIT 1")
cliente=$(sqlite3 "$work/01.MDB" "SELECT MIN(Codigo) FROM Clientes WHERE Codigo > 0")
# A box on screen is answered once read; the main window's name says none stands.
caja() { sleep 1.2; [ "$(xdotool getactivewindow getwindowname)" != "$principal" ] && xdotool key Return; }
linea() { teclea "$1" "$2" $(letras "$3") Return $(letras "$4") Return; }
principal=$(xdotool getactivewindow getwindowname)
primero=$(sqlite3 "$work/01.MDB" "SELECT IFNULL(MAX(Numero), 0) FROM \"Cabecera Facturas de Venta\"")
xdotool key alt+v; sleep 0.5; xdotool key --delay 100 Down Down Down Down Down Down Down Return; sleep 2
for paso in "15 15" "60 120"; do
    sqlite3 "$work/01.MDB" "UPDATE Articulos SET Stock = 5, \"Stock Minimo\" = 5 WHERE Referencia = '$escaso'"
    xdotool key ctrl+d; sleep 1
    # The customer box and the grid's first cell, where the window shows them at 1280x1024.
    xdotool mousemove 605 191 click 1; sleep 0.5; xdotool type --delay 40 "$cliente"; sleep 0.3
    xdotool mousemove 69 557 click 1; caja; sleep 0.5
    linea $paso "$escaso" 400; caja; caja
    teclea $paso ctrl+n; linea $paso "$otro" 3
    teclea $paso ctrl+n; linea $paso "$escaso" 12; caja; caja
    teclea $paso ctrl+n; linea $paso "$otro" 25
    sleep 1; xdotool key ctrl+g; sleep 1.5
done
# Both invoices as typed, and as stored, line by line.
tecleadas=$(for i in 1 2; do echo "$escaso x400, $otro x3, $escaso x12, $otro x25"; done)
guardadas=$(sqlite3 "$work/01.MDB" "SELECT (SELECT group_concat(Articulo || ' x' || printf('%g', Cantidad), ', ') FROM (SELECT Articulo, Cantidad FROM \"Lineas Facturas de Venta\" l WHERE l.Numero = c.Numero ORDER BY Linea)) FROM \"Cabecera Facturas de Venta\" c WHERE Numero > $primero ORDER BY Numero")
comprueba "invoices" "$tecleadas" "$guardadas"
termina
