#!/usr/bin/env bash
# On a real display: a ticket paid short typed through to its end with the habitual Enters by
# xdotool, from 15 ms to 400 ms a key, its questions and the customer for it answered once read,
# and the next ticket typed with an employee code of its own, ahead of those questions or once the
# new ticket shows. Fails when a ticket stored differs from what was typed: the next ticket's
# employee, its code and its amount tendered, and the short one's codes and amount; and when the
# habitual Enters a second apart after a short payment book it to the customer named before.
# Run: tests/support/en_xvfb.sh tests/pos/teclas_tras_pago_corto_xvfb.sh build/rel
set -u
build=$(cd "${1:?release build folder}" && pwd)
ajustes_extra='[OpcionesTPV]\nAbrirTicketsInicio=Si\nImprimirTickets=No\n[Tickets]\nUltimoCliente=7\n'
. "$(dirname "$0")/../support/programa_xvfb.sh"
# The employee and no machine, two codes, F12, the discount boxes and the payment method, 5
# tendered and the Enters for finishing and going on.
corto() { teclea "$1" "$2" Return Return $(letras "$uno") Return $(letras "$dos") Return F12 Return Return Return 5 Return Return Return; }
# The next one: its employee, no machine, one code, 40 tendered, Yes to finishing and to going on.
siguiente() { teclea "$1" "$2" "$3" Return Return $(letras "$uno") Return F12 Return Return Return 4 0 Return Return Return; }
# Read and answered: the short payment's question, the customer's notice, and the customer typed
# (7, Enter to its Aceptar and Enter on it).
lee() { sleep 1.2; xdotool key Return; sleep 1.2; xdotool key Return; sleep 1.2; xdotool key 7; sleep 0.25; xdotool key Return; sleep 0.8; xdotool key Return; }
genera_y_arranca "$build"
refs=$(sqlite3 "$work/01.MDB" "SELECT Referencia FROM Articulos WHERE Stock - \"Stock Minimo\" > 40 AND \"PVP 1\" BETWEEN 1 AND 15 ORDER BY Referencia LIMIT 2")
uno=$(echo "$refs" | sed -n 1p); dos=$(echo "$refs" | sed -n 2p)
xdotool key Escape; sleep 2      # the register dialog; the ticket window opens on the employee
primero=$(sqlite3 "$work/01.MDB" "SELECT IFNULL(MAX(Numero), 0) FROM \"Cabecera Tickets de Venta\"")
tecleados=""
caso=0
for paso in "15 15" "60 120" "150 250" "250 400"; do
    for cuando in antes despues; do
        # Employees 2 to 6 of the demo in turn: each other than the one the till proposes.
        empleado=$((caso % 5 + 2)); caso=$((caso + 1))
        corto $paso
        if [ "$cuando" = antes ]; then siguiente $paso $empleado; lee; else lee; sleep 1.5; siguiente $paso $empleado; fi
        sleep 1.5
        tecleados="$tecleados$uno $dos, 5, cliente 7"$'\n'"$uno, 40, empleado $empleado"$'\n'
    done
done
sleep 1
guardados=$(sqlite3 "$work/01.MDB" "SELECT (SELECT group_concat(Articulo, ' ') FROM (SELECT Articulo FROM \"Lineas Tickets de Venta\" l WHERE l.Numero = c.Numero ORDER BY Linea)) || ', ' || printf('%g', Entrega) || CASE WHEN Entrega < 10 THEN ', cliente ' || Cliente ELSE ', empleado ' || Empleado END FROM \"Cabecera Tickets de Venta\" c WHERE Numero > $primero ORDER BY Numero")
comprueba "tickets" "${tecleados%$'\n'}" "$guardados"
# One more paid short after those booked to customer 7, ended by a cashier's habitual Enters a
# second apart, not looking: they answer the question and the notice, but the customer dialog
# proposes nobody, so nothing is booked and the dialog waits for a customer typed or picked.
ultimo=$(sqlite3 "$work/01.MDB" "SELECT MAX(Numero) FROM \"Cabecera Tickets de Venta\"")
teclea 150 250 Return Return $(letras "$uno") Return F12 Return Return Return 5 Return
for i in 1 2 3 4 5 6; do sleep 1; xdotool key Return; done
sleep 1.5
comprueba "tickets stored by the habitual Enters" "" "$(sqlite3 "$work/01.MDB" "SELECT group_concat(Numero || ' cliente ' || Cliente) FROM \"Cabecera Tickets de Venta\" WHERE Numero > $ultimo")"
comprueba "the window waiting" "Cliente para Ticket" "$(activa)"
termina
