#!/usr/bin/env bash
# Runs the given test program's small-screen tests on a display of 1024 x 768 with the openbox
# window manager, as a shop's screen is; exits 77 (skipped) when Xvfb or openbox is missing.
exec "$(dirname "$0")/pantalla_escalada.sh" "${1:?test program}" 1024x768 1 "${2:-PantallaPequena.*}"
