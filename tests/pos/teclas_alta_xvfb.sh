#!/usr/bin/env bash
# On a real display: at the till, an unknown article code in the ticket's line and an unknown
# machine code in its machine box, each typed with "Enter 400 Enter" after it at 60-120 ms a key;
# "¿Desea darlo de alta?" answered Sí (by Enter) once it has stood a second, and the new card's
# first box typed right after it showed. Fails when a card stored differs from what was typed into
# it (the keys typed before it showed are not its own), and when the ticket stored then does not
# hold the new article in the line it was typed in.
# Run: tests/support/en_xvfb.sh tests/pos/teclas_alta_xvfb.sh build/rel shot.png
set -u
build=$(cd "${1:?release build folder}" && pwd)
shot=$(realpath -m "${2:-alta.png}")
ajustes_extra='[OpcionesTPV]\nAbrirTicketsInicio=Si\nImprimirTickets=No\n'
. "$(dirname "$0")/../support/programa_xvfb.sh"
genera_y_arranca "$build"
letras() { echo "$1" | sed 's/./& /g'; }
teclea() {
    local min=$1 max=$2; shift 2
    for k in "$@"; do xdotool key "$k"; sleep "0.$(printf '%03d' $((min + RANDOM % (max - min + 1))))"; done
}
# The code and what was typed ahead after it; Sí (Enter) once the question has stood; the card's
# first boxes right after it showed, and the card saved.
alta() {
    teclea 60 120 $(letras "$1") Return 4 0 0 Return
    sleep 1; xdotool key Return; sleep 0.7
    shift
    for texto in "$@"; do xdotool type --delay 90 "$texto"; xdotool key Return; done
    sleep 0.3; xdotool key ctrl+g; sleep 1.5
}
xdotool key Escape; sleep 2      # the register dialog; the ticket window opens on the employee
principal=$(activa)
antes=$(sqlite3 "$work/01.MDB" "SELECT IFNULL(MAX(rowid), 0) FROM \"Lineas Tickets de Venta\"")
# The employee and the machine's code; its card's type and make.
xdotool key --delay 100 F2 Return; sleep 0.5
alta ZZM5 2 Miele
# On to the line, and the article's code there; its card's description.
xdotool key --delay 100 Return; sleep 0.5
alta ZZQ4 "alta en ticket"
# The line took the new article; a notice it brings answered once read, and the ticket stored.
[ "$(activa)" != "$principal" ] && { xdotool key Return; sleep 1; }
xdotool key ctrl+g; sleep 1.5
import -window root "$shot"
comprueba "ticket line" "ZZQ4|alta en ticket" "$(sqlite3 "$work/01.MDB" "SELECT group_concat(Articulo || '|' || Descripcion, ' ') FROM \"Lineas Tickets de Venta\" WHERE rowid > $antes")"
comprueba "machine card" "2|Miele" "$(sqlite3 "$work/01.MDB" "SELECT \"Tipo Maquina\" || '|' || Marca FROM Maquinas WHERE Codigo = 'ZZM5'")"
comprueba "article card" "alta en ticket|" "$(sqlite3 "$work/01.MDB" "SELECT Descripcion || '|' || IFNULL(NULLIF(Familia, 0), '') FROM Articulos WHERE Referencia = 'ZZQ4'")"
termina
