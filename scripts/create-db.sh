#!/usr/bin/env bash
# Creates a new company database from the modules' schema files.
#
#   create-db.sh [--server HOST] [--modules "core master ..."] [--async] TARGET
#
# TARGET is a database file (embedded engine, no server) or, with --server, the path of
# the file on that server. The server account comes from ISC_USER / ISC_PASSWORD in the
# environment; no password is built in. A module's tables are created when its folder has
# a schema.sql; views that need absent modules are skipped. --async leaves the database
# writing asynchronously: only for scratch databases (the tests' template), never a company's.
# With the system module, every screen of the menu goes into the screen registry, written by
# the program's own tovanel-setup ($TOVANEL_SETUP, else build/bin of this tree, else on the
# PATH), so that rights can be granted from the first login, and the SQL console's account
# (tovanel-setup --console-account) is granted what it may read.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
server=""
async=""
modules="core master production media online bus expense system"
while [ $# -gt 1 ]; do
  case "$1" in
    --server) server="$2"; shift 2 ;;
    --modules) modules="$2"; shift 2 ;;
    --async) async=1; shift ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: $0 [--server HOST] [--modules LIST] [--async] TARGET" >&2; exit 2; }
target="$1"
# The target and host go into the CREATE DATABASE statement as a quoted literal.
case "$target$server" in
  *"'"*) echo "a quote is not allowed in the database name" >&2; exit 2 ;;
esac

isql=$(command -v isql-fb || command -v isql || true)
[ -n "$isql" ] || { echo "isql-fb not found (package firebird3.0-utils)" >&2; exit 1; }

if [ -z "$server" ]; then
  [ -e "$target" ] && { echo "$target exists already" >&2; exit 1; }
  mkdir -p "$(dirname "$target")"
  dsn="$target"
  user_clause="USER 'SYSDBA'"
else
  dsn="$server:$target"
  user_clause=""
fi

setup=""
case " $modules " in
  *" system "*)
    setup=${TOVANEL_SETUP:-}
    [ -n "$setup" ] || { [ -x "$here/build/bin/tovanel-setup" ] && setup="$here/build/bin/tovanel-setup"; } || true
    [ -n "$setup" ] || setup=$(command -v tovanel-setup || true)
    [ -n "$setup" ] && [ -x "$setup" ] ||
      { echo "tovanel-setup not found: build the program first (scripts/build.sh) or set TOVANEL_SETUP" >&2; exit 1; }
    ;;
esac

gfix=$(command -v gfix || command -v gfix-fb || true)
[ -n "$gfix" ] || { echo "gfix not found (package firebird3.0-utils)" >&2; exit 1; }
gfix_user=()
[ -n "$server" ] || gfix_user=(-user SYSDBA)

script=$(mktemp)
created=""
cleanup() {
  rm -f "$script"
  # A creation that stopped half-way leaves no database file behind.
  if [ -n "$created" ] && [ -z "$server" ]; then rm -f "$target"; fi
}
trap cleanup EXIT
chmod 600 "$script"

# The empty database first, so that its writes can be made asynchronous while the schema
# goes in: with synchronous writes every page of the DDL waits for the disk.
created=1
printf "SET SQL DIALECT 3;\nCREATE DATABASE '%s' %s PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n" \
  "$dsn" "$user_clause" > "$script"
"$isql" -q -bail -i "$script" </dev/null
"$gfix" -write async "$dsn" "${gfix_user[@]}"

{
  echo "SET SQL DIALECT 3;"
  # One transaction per file instead of one per statement.
  echo "SET AUTODDL OFF;"
  echo "CONNECT '$dsn' $user_clause;"
  for m in $modules; do
    if [ -f "$here/$m/schema.sql" ]; then
      echo "-- module $m"
      cat "$here/$m/schema.sql"
      echo "COMMIT;"
    fi
  done
  # Views and the rows a new company needs come after every table exists.
  for m in $modules; do
    for extra in views.sql triggers.sql seed.sql; do
      if [ -f "$here/$m/$extra" ]; then
        echo "-- module $m: $extra"
        cat "$here/$m/$extra"
        echo "COMMIT;"
      fi
    done
  done
} > "$script"
"$isql" -q -bail -i "$script" </dev/null

# The screens of the menu, through the program's own list of them.
if [ -n "$setup" ]; then
  if [ -z "$server" ]; then
    ISC_USER=${ISC_USER:-SYSDBA} "$setup" --register-screens "$target" >/dev/null
  else
    "$setup" --register-screens "$dsn" >/dev/null
  fi
fi

# The SQL console's account reads the tables and views it may, by the program's own rule.
if [ -n "$setup" ]; then
  if [ -z "$server" ]; then
    ISC_USER=${ISC_USER:-SYSDBA} "$setup" --console-grants "$target" >/dev/null
  else
    "$setup" --console-grants "$dsn" >/dev/null
  fi
fi

# A company database writes synchronously.
[ -n "$async" ] || "$gfix" -write sync "$dsn" "${gfix_user[@]}"
created=""
