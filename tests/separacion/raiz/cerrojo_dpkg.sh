#!/usr/bin/env bash
# scripts/raiz-debian installing debootstrap while another apt holds the package lock (an apt-get
# that answers as apt does then): it waits for the lock, and when the lock stays held it says so,
# never "debootstrap ... failed". Exits 1 when either is not so.
set -u
raiz_debian=$1
w=$(mktemp -d)
trap 'rm -rf "$w"' EXIT
mkdir "$w/bin"
# apt-get refused by the lock while $w/fallos says so, counting its calls; its install makes a
# debootstrap that fails.
cat >"$w/bin/apt-get" <<FIN
#!/bin/sh
echo x >>"$w/llamadas"
n=\$(cat "$w/fallos")
if [ "\$n" -gt 0 ]; then
  echo \$((n - 1)) >"$w/fallos"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
case "\$*" in *install*) printf '#!/bin/sh\nexit 1\n' >"$w/bin/debootstrap"; chmod +x "$w/bin/debootstrap" ;; esac
exit 0
FIN
chmod +x "$w/bin/apt-get"
export PATH="$w/bin:/usr/bin:/bin"
. "$raiz_debian"
debian_mirror() { echo http://deb.example.invalid/debian; }
estado=0

echo 1000 >"$w/fallos"
DEBIAN_LOCK_WAIT=3 debian_base_tar trixie "$w/raiz.tar" "$w/log"
echo "lock held: $debian_failed"
case "$debian_failed" in
  "installing debootstrap failed: another apt or dpkg held the package lock for 3 s (E: Could not get lock"*) ;;
  *) echo "FAIL: the lock held is not what is said"; estado=1 ;;
esac

rm -f "$w/llamadas" "$w/bin/debootstrap"
echo 2 >"$w/fallos"
DEBIAN_LOCK_WAIT=60 debian_base_tar trixie "$w/raiz.tar" "$w/log"
echo "lock freed: $debian_failed ($(wc -l <"$w/llamadas") calls of apt-get)"
[ -x "$w/bin/debootstrap" ] || { echo "FAIL: debootstrap was not installed once the lock was free"; estado=1; }
[ "$(wc -l <"$w/llamadas")" -eq 4 ] || { echo "FAIL: apt-get was not asked again until the lock was free"; estado=1; }
case "$debian_failed" in
  *lock*|"installing debootstrap"*) echo "FAIL: a lock freed is said to have failed"; estado=1 ;;
esac
exit $estado
