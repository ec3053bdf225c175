# Sourced by the by-hand display runs: a demo company in a new folder "$work" with its own settings
# folder (ajustes_extra, when set, is written into its settings file first), the window manager
# "$wm" and the program "$programa" started, past the splash and the company selection.
genera_y_arranca() {
    local build=$1
    work=$(mktemp -d)
    cd "$work" || exit 1
    "$build/bench/genera_empresa" --out "$work/01.MDB" --size demo --seed 1 >/dev/null 2>&1
    export VANTORESCA_SETTINGS_DIR="$work/ajustes"
    mkdir -p "$VANTORESCA_SETTINGS_DIR"
    [ -n "${ajustes_extra:-}" ] && printf '%b' "$ajustes_extra" >"$VANTORESCA_SETTINGS_DIR/Tarvelis Vantoresca.ini"
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    "$build/src/app/vantoresca" >"$work/salida.txt" 2>&1 &
    programa=$!
    sleep 2.5
    xdotool key Return; sleep 1.5    # the splash
    xdotool key Return; sleep 2.5    # the company selection
}
