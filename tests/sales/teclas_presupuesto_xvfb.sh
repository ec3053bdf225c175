#!/usr/bin/env bash
# On a real display: in a new quote, an article under its minimum stock typed with its
# Enter, the quantity 2 and its Enter in one burst; each "Stock inferior al mínimo." is answered once
# it has stood a second, and the quote saved. Then an unknown code and two Enters in one burst: the
# quick-add question stands, answered No. Prints the window active at each step (the boxes stand
# until answered) and leaves the screen in the PNG given; fails when the quote stored differs from
# what was typed (the article, quantity 2) or a second quote was stored.
# Run: tests/support/en_xvfb.sh tests/sales/teclas_presupuesto_xvfb.sh build/rel shot.png
set -u
build=$(cd "${1:?release build folder}" && pwd)
shot=$(realpath -m "${2:-presupuesto.png}")
. "$(dirname "$0")/../support/programa_xvfb.sh"
genera_y_arranca "$build"
ref=$(sqlite3 "$work/01.MDB" "SELECT Referencia FROM Articulos WHERE \"PVP 1\" > 0 ORDER BY Referencia LIMIT 1")
sqlite3 "$work/01.MDB" "UPDATE Articulos SET Stock = 1, \"Stock Minimo\" = 5 WHERE Referencia = '$ref'"
cliente=$(sqlite3 "$work/01.MDB" "SELECT MIN(Codigo) FROM Clientes WHERE Codigo > 0")
nuevo() {
    xdotool key ctrl+d; sleep 1
    # The customer box and the grid's first cell, where the window shows them at 1280x1024.
    xdotool mousemove 605 191 click 1; sleep 0.5; xdotool type --delay 40 "$cliente"; sleep 0.3
    xdotool mousemove 69 557 click 1; sleep 1
}
primero=$(sqlite3 "$work/01.MDB" "SELECT IFNULL(MAX(Numero), 0) FROM \"Cabecera Presupuestos de Venta\"")
xdotool key alt+v p; sleep 2
nuevo
xdotool type --delay 15 "$ref"; xdotool key --delay 15 Return 2 Return
sleep 1; echo "en pantalla: $(activa)"; xdotool key Return
sleep 1; echo "en pantalla: $(activa)"; xdotool key Return
sleep 0.8; xdotool key ctrl+g; sleep 1.5
nuevo
xdotool type --delay 15 ZZZ9; xdotool key --delay 15 Return Return
sleep 1; echo "en pantalla: $(activa)"; xdotool key n; sleep 1
echo "al final: $(activa)"
import -window root "$shot"
comprueba "quotes" "$ref x2" "$(sqlite3 "$work/01.MDB" "SELECT (SELECT group_concat(Articulo || ' x' || printf('%g', Cantidad), ', ') FROM (SELECT Articulo, Cantidad FROM \"Lineas Presupuestos de Venta\" l WHERE l.Numero = c.Numero ORDER BY Linea)) FROM \"Cabecera Presupuestos de Venta\" c WHERE Numero > $primero ORDER BY Numero")"
termina
