#!/usr/bin/env bash
# On a real display, the splash left to close by itself: an Enter typed 0.2-0.3 s after the
# company selection was mapped, while the program stalls (stopped by a signal) for 0.4 s, and in a
# second run for 1 s, around it; the selection stands, and an Enter typed after a reader's stop
# opens the company. Fails when the early Enter opened it or the reader's did not.
# Run: tests/support/en_xvfb.sh tests/shell/seleccion_parada_xvfb.sh build/rel
set -u
build=$(cd "${1:?release build folder}" && pwd)
. "$(dirname "$0")/../support/programa_xvfb.sh"
# The Enter typed 0.2-0.3 s after the selection was mapped, the program stopped from before it
# until the stall is over; the selection still has the keyboard once the program has gone on.
splash_solo=1
en_la_seleccion() {
    local mapa; mapa=$(date +%s%N)
    sleep 0.1; kill -STOP "$programa"; sleep 0.12; xdotool key Return
    echo "the early Enter typed $((($(date +%s%N) - mapa) / 1000000)) ms after the selection was mapped"
    sleep "$parada"; kill -CONT "$programa"; sleep 1.5
    comprueba "after an Enter typed early, in a stall of $parada s" "Selección de Empresa" "$(activa)"
    sleep 0.7; xdotool key Return
}
resultado=0
for parada in 0.4 1; do
    (
        genera_y_arranca "$build"
        comprueba "after a reader's Enter" "Tarvelis Vantoresca. Empresa: 1" "$(activa | cut -d' ' -f1-4)"
        termina
    ) || resultado=1
done
exit $resultado
