#!/usr/bin/env bash
# By hand, on a real display: in a new quote, an article under its minimum stock typed with its
# Enter, the quantity 2 and its Enter in one burst; each "Stock inferior al mínimo." is answered once
# it has stood a second, and the quote saved. Then an unknown code and two Enters in one burst: the
# quick-add question stands, answered No. Prints the window active at each step (the boxes stand
# until answered) and the stored line (quantity 2); leaves the screen in the PNG given.
# Run: xvfb-run -a -s "-screen 0 1280x1024x24" tests/sales/teclas_presupuesto_xvfb.sh build/rel shot.png
set -u
build=$(cd "${1:?release build folder}" && pwd)
shot=$(realpath -m "${2:-presupuesto.png}")
. "$(dirname "$0")/../support/programa_xvfb.sh"
genera_y_arranca "$build"
ref=$(sqlite3 "$work/01.MDB" "SELECT Referencia FROM Articulos WHERE \"PVP 1\" > 0 ORDER BY Referencia LIMIT 1")
sqlite3 "$work/01.MDB" "UPDATE Articulos SET Stock = 1, \"Stock Minimo\" = 5 WHERE Referencia = '$ref'"
cliente=$(sqlite3 "$work/01.MDB" "SELECT MIN(Codigo) FROM Clientes WHERE Codigo > 0")
activa() { xdotool getactivewindow getwindowname; }
nuevo() {
    xdotool key ctrl+d; sleep 1
    # The customer box and the grid's first cell, where the window shows them at 1280x1024.
    xdotool mousemove 596 191 click 1; sleep 0.5; xdotool type --delay 40 "$cliente"; sleep 0.3
    xdotool mousemove 69 557 click 1; sleep 1
}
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
sqlite3 "$work/01.MDB" "SELECT \"Numero\", \"Articulo\", \"Cantidad\" FROM \"Lineas Presupuestos de Venta\" WHERE \"Articulo\" = '$ref' ORDER BY \"Numero\" DESC LIMIT 1"
kill "$programa" "$wm" 2>/dev/null
wait 2>/dev/null
rm -rf "$work"
