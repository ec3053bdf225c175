#!/usr/bin/env bash
# On a real display: the till with the ticket printer's default (printing at each ticket's
# end, no port chosen, so two boxes there), tickets typed ahead by xdotool at 15 ms and at 60-120 ms
# a key, each right after the boxes of the one before or two tickets ahead of them; the boxes are
# answered once read. Then, at 15 ms and at 150-250 ms a key, a ticket ended by five Enters typed
# ahead (the amount tendered, finishing, the printer's two boxes and going on), the printer's boxes
# answered by the cashier once read, and the next ticket typed on from its employee box with an
# employee of its own. Fails when a ticket stored differs from what was typed: its codes and
# quantities in order, and the amount tendered (and the employee of the next ticket).
# Run: tests/support/en_xvfb.sh tests/pos/teclas_fin_ticket_xvfb.sh build/rel
set -u
build=$(cd "${1:?release build folder}" && pwd)
ajustes_extra='[OpcionesTPV]\nAbrirTicketsInicio=Si\n'
. "$(dirname "$0")/../support/programa_xvfb.sh"
genera_y_arranca "$build"
refs=$(sqlite3 "$work/01.MDB" "SELECT Referencia FROM Articulos WHERE Stock - \"Stock Minimo\" > 40 AND \"PVP 1\" BETWEEN 1 AND 15 ORDER BY Referencia LIMIT 2")
uno=$(echo "$refs" | sed -n 1p); dos=$(echo "$refs" | sed -n 2p)
# F2, the employee and no machine, two codes, F12, the discount boxes and the payment method, the
# amount tendered, Yes to finishing and to going on.
ticket() { teclea "$1" "$2" F2 Return Return Return $(letras "$uno") Return $(letras "$dos") Return F12 Return Return Return 4 0 Return Return Return; }
cajas() { sleep 1.2; xdotool key Return; sleep 1.2; xdotool key Return; }
# Five Enters at the end; the next ticket from its employee box (no F2), its employee the one given.
cinco() { teclea "$1" "$2" F2 Return Return Return $(letras "$uno") Return $(letras "$dos") Return F12 Return Return Return 4 0 Return Return Return Return Return; }
propio() { teclea 60 120 "$1" Return Return $(letras "$uno") Return F12 Return Return Return 4 0 Return Return Return; }
xdotool key Escape; sleep 2      # the register dialog; the ticket window opens on the employee
primero=$(sqlite3 "$work/01.MDB" "SELECT IFNULL(MAX(Numero), 0) FROM \"Cabecera Tickets de Venta\"")
ticket 100 100; cajas; sleep 1   # a first ticket
for paso in "15 15" "60 120"; do
    for i in 1 2 3; do ticket $paso; cajas; sleep 0.03; done
    for i in 1 2; do ticket $paso; ticket $paso; cajas; cajas; sleep 0.03; done
done
for paso in "15 15" "150 250"; do
    echo "$(date +%T.%N | cut -c1-12) five Enters at $paso ms"
    cinco $paso; cajas; sleep 1.5
    echo "$(date +%T.%N | cut -c1-12) the next ticket"
    propio 3; cajas; sleep 1
done
# The last one stored once its boxes are answered: a slow build takes a while.
for i in $(seq 100); do
    [ "$(sqlite3 "$work/01.MDB" "SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\" WHERE Numero > $primero")" -ge 19 ] && break
    sleep 0.2
done
sleep 1
# Each ticket as typed: its two codes, one of each, and 40 tendered; each as stored, in order.
tecleados=$(for i in $(seq 15); do echo "$uno x1, $dos x1, 40"; done)
guardados=$(sqlite3 "$work/01.MDB" "SELECT (SELECT group_concat(Articulo || ' x' || printf('%g', Cantidad), ', ') FROM (SELECT Articulo, Cantidad FROM \"Lineas Tickets de Venta\" l WHERE l.Numero = c.Numero ORDER BY Linea)) || ', ' || printf('%g', Entrega) || IIF(Numero > $primero + 15 AND (Numero - $primero) % 2 = 1, ', empleado ' || Empleado, '') FROM \"Cabecera Tickets de Venta\" c WHERE Numero > $primero ORDER BY Numero")
tecleados="$tecleados"$(for i in 1 2; do printf '\n%s\n%s' "$uno x1, $dos x1, 40" "$uno x1, 40, empleado 3"; done)
comprueba "tickets" "$tecleados" "$guardados"
termina
