#!/usr/bin/env bash
# Installs what is needed, builds, starts the Firebird server for the tests of the
# connection path, and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
"$here/scripts/start-fb-server.sh"

# The connection-path tests log in to the server with its administrator account.
TOVANEL_TEST_FB_PASSWORD=$($SUDO sh -c ". /etc/firebird/3.0/SYSDBA.password; printf %s \"\$ISC_PASSWORD\"")
export TOVANEL_TEST_FB_PASSWORD
export QT_QPA_PLATFORM=offscreen
cd "$here/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
