# Sourced by the real-display key scripts: a demo company in a new folder "$work" with its own settings
# folder (ajustes_extra, when set, is written into its settings file first; prepara_empresa, when the
# script defines it, is given the company file before the program starts), the window manager
# "$wm" and the program "$programa" started, past the splash and the company selection (where the
# script's function en_la_seleccion, when it has one, types instead of a reader's Enter; with
# splash_solo set the splash closes by itself and en_la_seleccion starts once the selection is
# mapped, before the window manager may have activated it); each check
# (comprueba) says what was typed and what was stored, and termina ends the run, failing it when
# any stored value differs from what was typed.
fallos=0

# comprueba WHAT TYPED STORED: one check of a stored value against what was typed.
comprueba() {
    if [ "$2" = "$3" ]; then
        echo "ok: $1: $3"
    else
        echo "WRONG: $1: typed «$2», stored «$3»"
        fallos=$((fallos + 1))
    fi
}

# Keys typed at a pace. A code's characters as xdotool's keys: "A1" gives "A 1".
letras() { echo "$1" | sed 's/./& /g'; }

# teclea MIN MAX KEY...: each key MIN..MAX ms after the one before (xdotool's own delay for a steady pace).
teclea() {
    local min=$1 max=$2; shift 2
    if [ "$min" = "$max" ]; then xdotool key --delay "$min" "$@"; return; fi
    for k in "$@"; do xdotool key "$k"; sleep "0.$(printf '%03d' $((min + RANDOM % (max - min + 1))))"; done
}

# The name of the window that has the keyboard.
activa() { xdotool getactivewindow getwindowname 2>/dev/null; }

# Waits up to 60 s for the window named $1 to have the keyboard; false when it never has.
espera_activa() {
    local i
    for ((i = 0; i < 600; i++)); do
        [ "$(activa)" = "$1" ] && return 0
        sleep 0.1
    done
    echo "WRONG: the window «$1» never had the keyboard (it is «$(activa)»)"
    fallos=$((fallos + 1))
    return 1
}

genera_y_arranca() {
    local build=$1
    work=$(mktemp -d)
    cd "$work" || exit 1
    "$build/bench/genera_empresa" --out "$work/01.MDB" --size demo --seed 1 >/dev/null 2>&1
    [ "$(type -t prepara_empresa)" = function ] && prepara_empresa "$work/01.MDB"
    export VANTORESCA_SETTINGS_DIR="$work/ajustes"
    mkdir -p "$VANTORESCA_SETTINGS_DIR"
    [ -n "${ajustes_extra:-}" ] && printf '%b' "$ajustes_extra" >"$VANTORESCA_SETTINGS_DIR/Tarvelis Vantoresca.ini"
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    "$build/src/app/vantoresca" >"$work/salida.txt" 2>&1 &
    programa=$!
    trap 'kill "$programa" "$wm" 2>/dev/null' EXIT
    # The splash, closed by its Enter; then the company selection, where Enter opens the company
    # (or what the script's en_la_seleccion does there).
    if [ -n "${splash_solo:-}" ]; then
        # Looked for every 20 ms (xdotool's own --sync looks every half second).
        local i
        for ((i = 0; i < 3000; i++)); do
            xdotool search --onlyvisible --name '^Selección de Empresa$' >/dev/null 2>&1 && break
            sleep 0.02
        done
    else
        espera_activa "Tarvelis Vantoresca" || termina
        sleep 0.7; xdotool key Return
        espera_activa "Selección de Empresa" || termina
    fi
    if declare -F en_la_seleccion >/dev/null; then en_la_seleccion; else sleep 0.7; xdotool key Return; fi
    sleep 1.5
}

# Ends the program and the window manager and removes the folder; exits 1 when a check failed.
termina() {
    kill "$programa" "$wm" 2>/dev/null
    wait 2>/dev/null
    cd / && rm -rf "$work"
    echo "checks failed: $fallos"
    exit $((fallos > 0))
}
