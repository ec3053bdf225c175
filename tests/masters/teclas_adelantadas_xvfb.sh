#!/usr/bin/env bash
# By hand, on a real display: the customer window opened from the menu and its notes window by F7,
# with the notes typed at once after the keys that open them; prints the notes stored.
# Run: xvfb-run -a -s "-screen 0 1280x1024x24" tests/masters/teclas_adelantadas_xvfb.sh build/rel
set -u
build=$(cd "${1:?release build folder}" && pwd)
. "$(dirname "$0")/../support/programa_xvfb.sh"
genera_y_arranca "$build"
# Fichero > Clientes, F7 and the notes, as fast as xdotool types.
xdotool key --delay 15 alt+f c F7 1 2 minus 0 5 Return l l a m a r Return ctrl+g ctrl+s
sleep 2
sqlite3 "$work/01.MDB" "SELECT \"Fichero\", \"Codigo\", \"Linea\", \"Fecha\", \"Descripcion\" FROM \"Anotaciones\""
kill "$programa" "$wm" 2>/dev/null
wait 2>/dev/null
rm -rf "$work"
