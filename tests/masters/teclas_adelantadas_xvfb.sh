#!/usr/bin/env bash
# By hand, on a real display: the customer window opened from the menu and its notes window by F7,
# with the notes typed at once after the keys that open them; prints the notes stored.
# Run: xvfb-run -a -s "-screen 0 1280x1024x24" tests/masters/teclas_adelantadas_xvfb.sh build/rel
set -u
build=$(cd "${1:?release build folder}" && pwd)
work=$(mktemp -d)
cd "$work"
"$build/bench/genera_empresa" --out "$work/01.MDB" --size demo --seed 1 >/dev/null 2>&1
export VANTORESCA_SETTINGS_DIR="$work/ajustes"
mkdir -p "$VANTORESCA_SETTINGS_DIR"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
"$build/src/app/vantoresca" >"$work/salida.txt" 2>&1 &
programa=$!
sleep 2.5
xdotool key Return; sleep 1.5    # the splash
xdotool key Return; sleep 2.5    # the company selection
# Fichero > Clientes, F7 and the notes, as fast as xdotool types.
xdotool key --delay 15 alt+f c F7 1 2 minus 0 5 Return l l a m a r Return ctrl+g ctrl+s
sleep 2
sqlite3 "$work/01.MDB" "SELECT \"Fichero\", \"Codigo\", \"Linea\", \"Fecha\", \"Descripcion\" FROM \"Anotaciones\""
kill "$programa" "$wm" 2>/dev/null
wait 2>/dev/null
rm -rf "$work"
