#!/usr/bin/env bash
# Installs what is needed, builds, creates a local company database when there is none,
# writes the settings that point the program at it, and starts Tovanel.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"

prog="$here/build/bin"
data="${XDG_DATA_HOME:-$HOME/.local/share}/Tovanel"
db="$data/VDATABASE.FDB"
export FIREBIRD_LOCK="$prog/SYSTEM/fblock"
mkdir -p "$FIREBIRD_LOCK" "$data"
if [ ! -e "$db" ]; then
  "$here/scripts/create-db.sh" "$db"
fi
"$prog/tovanel-setup" --embedded "$db"
# A database made by an earlier version is brought in step as a restore brings one: the
# console's account gets its grants, and a login identifier held by one account only is held
# by the engine once no two accounts share one (the tool names them otherwise; Tovanel starts
# all the same).
"$prog/tovanel-setup" --in-step "$db" >/dev/null || [ $? -eq 3 ]
# First run: a bootstrap administrator to register the first total administrator with.
# Its password is shown here once and kept only as a salted hash.
if ! grep -qi '^bootstrapadminid=' "$prog/SYSTEM/config.ini" 2>/dev/null; then
  echo "Bootstrap administrator (shown once; register a total administrator with it):"
  "$prog/tovanel-setup" --bootstrap-admin admin
fi
exec "$prog/Tovanel"
