#!/usr/bin/env bash
# Starts the Firebird server on 127.0.0.1:3050 (machines without systemd included) with the
# alias VDATABASE.FDB pointing at a company database of its own, created when missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

conf=/etc/firebird/3.0
data=/var/lib/firebird/3.0/data
dbfile=$data/tovanel_test.fdb

if ! $SUDO grep -q '^VDATABASE.FDB' "$conf/databases.conf"; then
  echo "VDATABASE.FDB = $dbfile" | $SUDO tee -a "$conf/databases.conf" >/dev/null
fi

listening() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }
if ! listening; then
  $SUDO /usr/sbin/fbguard -daemon -forever
  for _ in $(seq 1 50); do listening && break; sleep 0.2; done
fi
listening || { echo "the Firebird server did not start" >&2; exit 1; }

# The server's SYSDBA password, written by the package at install time.
ISC_PASSWORD=$($SUDO sh -c ". $conf/SYSDBA.password; printf %s \"\$ISC_PASSWORD\"")
export ISC_USER=SYSDBA ISC_PASSWORD
if ! $SUDO test -e "$dbfile"; then
  "$here/scripts/create-db.sh" --server 127.0.0.1 "$dbfile"
fi
