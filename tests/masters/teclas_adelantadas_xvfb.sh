#!/usr/bin/env bash
# On a real display: the customer window opened from the menu and its notes window by F7, with the
# note typed at once after the keys that open them; fails when the note stored differs from it.
# Run: tests/support/en_xvfb.sh tests/masters/teclas_adelantadas_xvfb.sh build/rel
set -u
build=$(cd "${1:?release build folder}" && pwd)
. "$(dirname "$0")/../support/programa_xvfb.sh"
genera_y_arranca "$build"
# Fichero > Clientes, F7 and the notes, as fast as xdotool types.
xdotool key --delay 15 alt+f c F7 1 2 minus 0 5 Return l l a m a r Return ctrl+g ctrl+s
sleep 2
comprueba "notes" "12-05 llamar" "$(sqlite3 "$work/01.MDB" "SELECT Fecha || ' ' || Descripcion FROM Anotaciones")"
termina
