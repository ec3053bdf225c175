#!/usr/bin/env bash
# On a real display: tickets typed by a typist who does not look, at 60-120 ms a key, pausing
# between the two articles of each as one who picks up the next item (0.5, 0.8, 1.2 and 2 s), the
# ticket typed on to its end. The first article either falls under its minimum stock ("Stock
# inferior al mínimo." comes up unseen) or is unknown ("¿Desea darlo de alta?"); the next code begins
# with a box's own letter (A, S, N) or not. Each box is answered once the typist has stopped and
# read it: Enter, N, Alt+A, Alt+N, Tab or the right arrow to No and Enter 0.9 s or 0.3 s later, "n"
# and Enter 250 ms later. A ticket paid short, its question answered No by Alt+N once read, is
# then paid in full. Fails when a ticket stored differs from what was typed: its codes and
# quantities in order, and the amount tendered.
# Run: tests/support/en_xvfb.sh tests/pos/teclas_pausa_xvfb.sh build/rel
set -u
build=$(cd "${1:?release build folder}" && pwd)
ajustes_extra='[OpcionesTPV]\nAbrirTicketsInicio=Si\nImprimirTickets=No\n'
. "$(dirname "$0")/../support/programa_xvfb.sh"
genera_y_arranca "$build"
base="$work/01.MDB"
escaso=$(sqlite3 "$base" "SELECT Referencia FROM Articulos WHERE \"PVP 1\" BETWEEN 1 AND 15 ORDER BY Referencia LIMIT 1")
sqlite3 "$base" "UPDATE Articulos SET Stock = 5, \"Stock Minimo\" = 5 WHERE Referencia = '$escaso'"
conA=$(sqlite3 "$base" "SELECT Referencia FROM Articulos WHERE Referencia LIKE 'A%' AND Stock - \"Stock Minimo\" > 40 AND \"PVP 1\" BETWEEN 1 AND 15 ORDER BY Referencia LIMIT 1")
otro=$(sqlite3 "$base" "SELECT Referencia FROM Articulos WHERE Referencia NOT LIKE 'A%' AND Referencia <> '$escaso' AND Stock - \"Stock Minimo\" > 40 AND \"PVP 1\" BETWEEN 1 AND 15 ORDER BY Referencia LIMIT 1")
# Two articles whose codes begin with the question's letters, copies of another.
sqlite3 "$base" "CREATE TEMP TABLE c AS SELECT * FROM Articulos WHERE Referencia = '$otro'; UPDATE c SET Referencia = 'S201'; INSERT INTO Articulos SELECT * FROM c; UPDATE c SET Referencia = 'N202'; INSERT INTO Articulos SELECT * FROM c"
letras() { echo "$1" | sed 's/./& /g'; }
# Each key 60-120 ms after the one before; a pause between two calls is the whole gap.
teclea() {
    xdotool key "$1"; shift
    for k in "$@"; do sleep "0.$(printf '%03d' $((60 + RANDOM % 61)))"; xdotool key "$k"; done
}
cuenta() { sqlite3 "$base" "SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\""; }
# The keys given, a number among them the seconds to wait before the next; each logged with its time.
responde() {
    local k
    for k in "$@"; do
        case $k in
        [0-9]*) sleep "$k" ;;
        *) echo "$(date +%T.%N | cut -c1-12) $k"; xdotool key "$k" ;;
        esac
    done
}
# Waits for the ticket stored after the count given.
guardado() { for i in $(seq 50); do [ "$(cuenta)" -gt "$1" ] && break; sleep 0.2; done; sleep 1; }
# A ticket: F2, the employee and no machine, the first code, a pause, the next code, F12, the
# discount boxes and the payment method, 40 tendered, Yes to finishing and to going on. Then the
# box that came up by itself, answered once read with the keys given; the ticket stored.
ticket() {
    local antes; antes=$(cuenta)
    teclea F2 Return Return Return $(letras "$1") Return
    sleep "$2"
    teclea $(letras "$3") Return F12 Return Return Return 4 0 Return Return Return
    sleep 1.2; responde $4
    guardado "$antes"
}
# A ticket of one code paid 5 with the Enters for finishing and going on; the short payment's
# question answered No by Alt+N once read, and 40 tendered then with the same Enters.
corto() {
    local antes; antes=$(cuenta)
    teclea F2 Return Return Return $(letras "$1") Return F12 Return Return Return 5 Return Return Return
    sleep 1.2; responde alt+n 1; teclea 4 0 Return Return Return
    guardado "$antes"
}
xdotool key Escape; sleep 2      # the register dialog; the ticket window opens on the employee
primero=$(sqlite3 "$base" "SELECT IFNULL(MAX(Numero), 0) FROM \"Cabecera Tickets de Venta\"")
ticket "$escaso" 0.5 S201 Return
ticket "$escaso" 0.8 N202 Return
ticket "$escaso" 1.2 "$otro" Return
ticket "$escaso" 2 "$conA" Return
ticket ZZX7 0.8 N202 n
ticket ZZX8 2 S201 n
ticket "$escaso" 0.8 "$otro" alt+a
ticket ZZX9 0.8 N202 alt+n
ticket ZZX10 1.2 S201 "Tab 0.9 Return"
ticket ZZX11 0.5 N202 "Right 0.3 Return"
ticket ZZX12 0.8 S201 "n 0.25 Return"
corto "$otro"
tecleados="$escaso x1, S201 x1, 40
$escaso x1, N202 x1, 40
$escaso x1, $otro x1, 40
$escaso x1, $conA x1, 40
N202 x1, 40
S201 x1, 40
$escaso x1, $otro x1, 40
N202 x1, 40
S201 x1, 40
N202 x1, 40
S201 x1, 40
$otro x1, 40"
guardados=$(sqlite3 "$base" "SELECT (SELECT group_concat(Articulo || ' x' || printf('%g', Cantidad), ', ') FROM (SELECT Articulo, Cantidad FROM \"Lineas Tickets de Venta\" l WHERE l.Numero = c.Numero ORDER BY Linea)) || ', ' || printf('%g', Entrega) FROM \"Cabecera Tickets de Venta\" c WHERE Numero > $primero ORDER BY Numero")
comprueba "tickets" "$tecleados" "$guardados"
comprueba "articles created" "0" "$(sqlite3 "$base" "SELECT COUNT(*) FROM Articulos WHERE Referencia LIKE 'ZZX%'")"
comprueba "stock of $escaso" "0" "$(sqlite3 "$base" "SELECT printf('%g', Stock) FROM Articulos WHERE Referencia = '$escaso'")"
termina
