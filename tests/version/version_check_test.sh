#!/usr/bin/env bash
# The version check on a small tree of its own: it passes while the newest changelog entry was
# written with the last change to what the package installs, and fails, naming the files, once a
# later commit changes them; a version that is not the project's or does not sort above fails.
set -euo pipefail
check=$1
w=$(mktemp -d)
trap 'rm -rf "$w"' EXIT
cd "$w"
git init -q . && git config user.email t@example.invalid && git config user.name prueba
mkdir -p src/app/debian tests
version() { sed -i "s/^project(vantoresca VERSION [^ )]*/project(vantoresca VERSION $1/" CMakeLists.txt; }
entry() { printf 'vantoresca (%s) bookworm; urgency=medium\n\n  * Cambio.\n\n -- T <t@example.invalid>  Wed, 30 Dec 2026 12:00:00 +0000\n\n' "$1" \
            | cat - src/app/debian/changelog >c && mv c src/app/debian/changelog; }
commit() { git add -A && git commit -qm "$1"; }
expect() {  # expect STATUS TEXT: the check exits STATUS and says TEXT
  local st=0 out
  out=$("$check" "$w" 2>&1) || st=$?
  [ "$st" = "$1" ] || { echo "FAIL: exit $st, not $1: $out"; exit 1; }
  grep -qF -- "$2" <<<"$out" || { echo "FAIL: no \"$2\" in: $out"; exit 1; }
}
echo 'project(vantoresca VERSION 1.0.0 LANGUAGES CXX)' >CMakeLists.txt
: >src/app/debian/changelog
entry 1.0.0
echo 'int a;' >src/a.cpp
commit uno
expect 0 "1.0.0, written with the package's last change"

echo '// test' >tests/t.cpp && echo texto >README.md && commit "solo pruebas"
expect 0 "written with the package's last change"

echo 'int b;' >>src/a.cpp && commit "otro programa"
expect 1 "src/a.cpp"
expect 1 "raise the version"

entry 1.0.1
expect 1 "the changelog's newest entry is 1.0.1, the project's version 1.0.0"
version 1.0.1
expect 0 "not committed yet"
commit "1.0.1"
expect 0 "1.0.1, written with the package's last change"

echo 'int c;' >>src/a.cpp && commit "otro programa más"
expect 1 "src/a.cpp"
sed -i '$s/.*/  * Arreglo viejo./' src/app/debian/changelog && commit "una entrada anterior"
expect 1 "src/a.cpp"
sed -i '3s/.*/  * Cambio y otro más./' src/app/debian/changelog && commit "la entrada de 1.0.1, completada"
expect 0 "1.0.1, written with the package's last change"

version 0.9 && sed -i "1s/(1.0.1)/(0.9)/" src/app/debian/changelog
expect 1 "does not sort above the earlier entry 1.0.0"
git checkout -q -- .

git clone -q --depth 1 "file://$w" "$w/corto"
st=0; "$check" "$w/corto" >/dev/null 2>&1 || st=$?
[ "$st" = 77 ] || { echo "FAIL: a shallow clone gives $st, not 77"; exit 1; }
echo "version-check: every case as expected"
