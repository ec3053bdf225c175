#!/usr/bin/env bash
# On a real display: a company marked damaged where a compaction mends it (its free pages
# overwritten), chosen in the selection with no company open: its refusal offers "Reparar" and
# "Recuperar una copia de seguridad"; R, then S to the repair's question and Enter to its end, each
# typed by a reader who stops to read, repair it and the company opens with its mark gone. Leaves
# the screen of the refusal in the PNG given.
# Run: tests/support/en_xvfb.sh tests/shell/empresa_danada_xvfb.sh build/rel shot.png
set -u
build=$(cd "${1:?release build folder}" && pwd)
shot=$(realpath -m "${2:-danada.png}")
. "$(dirname "$0")/../support/programa_xvfb.sh"

prepara_empresa() {
    local f=$1 pagina libre
    sqlite3 "$f" "CREATE TABLE Sobrante (n INTEGER PRIMARY KEY, t TEXT);
                  WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 3000)
                  INSERT INTO Sobrante SELECT i, printf('Registro sobrante %05d', i) FROM s;
                  DROP TABLE Sobrante;" >/dev/null
    pagina=$(sqlite3 "$f" "PRAGMA page_size")
    # The first page of the list of free pages, as the file's header names it (bytes 32 to 35).
    libre=$(od -An -tu1 -j32 -N4 "$f" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
    head -c "$pagina" /dev/zero | tr '\0' 'Z' | dd of="$f" bs="$pagina" seek=$((libre - 1)) conv=notrunc status=none
    : >"$f-danada"
}

genera_y_arranca "$build"
sleep 3   # the whole check, then the refusal
import -window root "$shot"
xdotool key r; sleep 1.2
xdotool key s; sleep 3
xdotool key Return; sleep 2
comprueba "the damage mark" "gone" "$([ -e "$work/01.MDB-danada" ] && echo there || echo gone)"
comprueba "the company" "open" "$(xdotool search --name 'Empresa: 1 - ' >/dev/null 2>&1 && echo open || echo shut)"
termina
