#!/usr/bin/env bash
# On a real display: in "Facturas de Venta", "Presupuestos de Venta" and "Albaranes de Compra", an
# unknown article code typed in a new document's line, answered No once read, then a code that
# exists and its quantity; and another unknown code with "Enter 400 Enter" after it at 60-120 ms
# a key, "¿Desea darlo de alta?" answered Sí once it has stood a second (by Alt+S in the invoice,
# by S in the others), and the card's first box typed once it showed. Fails when the code typed
# after No is not stored as its line's article, and when a card stored differs from what was typed
# into it (the keys typed before it showed are not its own).
# Run: tests/support/en_xvfb.sh tests/sales/teclas_alta_xvfb.sh build/rel shot.png
set -u
build=$(cd "${1:?release build folder}" && pwd)
shot=$(realpath -m "${2:-alta.png}")
. "$(dirname "$0")/../support/programa_xvfb.sh"
genera_y_arranca "$build"
cliente=$(sqlite3 "$work/01.MDB" "SELECT MIN(Codigo) FROM Clientes WHERE Codigo > 0")
proveedor=$(sqlite3 "$work/01.MDB" "SELECT MIN(Codigo) FROM Proveedores WHERE Codigo > 0")
letras() { echo "$1" | sed 's/./& /g'; }
teclea() {
    local min=$1 max=$2; shift 2
    for k in "$@"; do xdotool key "$k"; sleep "0.$(printf '%03d' $((min + RANDOM % (max - min + 1))))"; done
}
# A new document: its party typed in its box and the grid's first cell clicked, where the window
# shows them at 1280x1024 (a box on screen then is answered once read).
nuevo() {
    xdotool key ctrl+d; sleep 1
    xdotool mousemove "$1" "$2" click 1; sleep 0.5; xdotool type --delay 40 "$3"; sleep 0.3
    xdotool mousemove "$4" "$5" click 1; sleep 1.2
    [ "$(activa)" != "$principal" ] && xdotool key Return
    sleep 0.5
}
# The code and what was typed ahead after it; Sí once the question has stood (by the key given, else
# S); the card's first box once it showed, and the card saved.
alta() {
    teclea 60 120 $(letras "$1") Return 4 0 0 Return
    sleep 1; xdotool key "${3:-s}"; sleep 1.5
    xdotool type --delay 90 "$2"; xdotool key Return; sleep 0.3; xdotool key ctrl+g; sleep 1.5
    # The line takes the new article: its stock notice answered once read.
    [ "$(activa)" != "$principal" ] && { xdotool key Return; sleep 1; }
}
# An unknown code, No once the question has stood, then a code that exists, its quantity 3 and
# the document saved: the second code is read as a code.
no_y_otro() {
    teclea 60 120 Z Z Q 9 Return
    sleep 1; xdotool key n; sleep 0.7
    teclea 60 120 $(letras "$ref") Return 3 Return
    sleep 0.5; xdotool key ctrl+g; sleep 1.5
}
# The lines stored since the run began, each as its article, quantity and whether it has a price.
lineas() { sqlite3 "$work/01.MDB" "SELECT group_concat(Articulo || '|' || printf('%g', Cantidad) || '|' || (Precio > 0), ' ') FROM \"Lineas $1\" WHERE rowid > $2"; }
ultima_linea() { sqlite3 "$work/01.MDB" "SELECT IFNULL(MAX(rowid), 0) FROM \"Lineas $1\""; }
ref=$(sqlite3 "$work/01.MDB" "SELECT Referencia FROM Articulos WHERE Stock - \"Stock Minimo\" > 40 AND \"Minimo Vender\" <= 3 AND \"Minimo Comprar\" <= 3 AND \"PVP 1\" > 0 AND \"Ultimo Precio Compra\" > 0 ORDER BY Referencia LIMIT 1")
fv=$(ultima_linea "Facturas de Venta"); pv=$(ultima_linea "Presupuestos de Venta"); ac=$(ultima_linea "Albaranes de Compra")
principal=$(activa)
factura() { xdotool key alt+v; sleep 0.5; xdotool key --delay 100 Down Down Down Down Down Down Down Return; sleep 2; }
factura
nuevo 605 191 "$cliente" 69 557
no_y_otro
xdotool key alt+v p; sleep 2
nuevo 605 191 "$cliente" 69 557
no_y_otro
xdotool key alt+c a; sleep 2
nuevo 123 202 "$proveedor" 68 415
no_y_otro
factura
nuevo 605 191 "$cliente" 69 557
alta ZZQ1 "alta en factura" alt+s
xdotool key alt+v p; sleep 2
nuevo 605 191 "$cliente" 69 557
alta ZZQ2 "alta en presupuesto"
xdotool key alt+c a; sleep 2
nuevo 123 202 "$proveedor" 68 415
alta ZZQ3 "alta en albaran"
import -window root "$shot"
comprueba "invoice lines after No" "$ref|3|1" "$(lineas "Facturas de Venta" "$fv")"
comprueba "quote lines after No" "$ref|3|1" "$(lineas "Presupuestos de Venta" "$pv")"
comprueba "purchase note lines after No" "$ref|3|1" "$(lineas "Albaranes de Compra" "$ac")"
comprueba "cards" "ZZQ1 alta en factura|
ZZQ2 alta en presupuesto|
ZZQ3 alta en albaran|" "$(sqlite3 "$work/01.MDB" "SELECT Referencia || ' ' || Descripcion || '|' || IFNULL(NULLIF(Familia, 0), '') FROM Articulos WHERE Referencia LIKE 'ZZQ%' ORDER BY Referencia")"
termina
