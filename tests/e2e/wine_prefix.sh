#!/usr/bin/env bash
# The Wine prefix that the DirectDraw game's tests share: "setup" creates it
# afresh (its first start takes a while, so once per test run), "cleanup"
# stops its Wine server.
# Usage: wine_prefix.sh PREFIX setup|cleanup
set -euo pipefail
export WINEPREFIX=$1 WINEDEBUG=-all
case $2 in
setup)
  rm -rf "$WINEPREFIX"
  work=$(mktemp -d)
  # shellcheck source-path=SCRIPTDIR
  . "$(dirname "$0")/display_lib.sh"
  trap 'stop_display; rm -rf "$work"' EXIT
  start_display 1024x768x16
  # No offers to download the .NET and HTML engines: the game needs neither.
  WINEDLLOVERRIDES="mscoree=;mshtml=" wineboot -i >/dev/null 2>&1
  wineserver -w
  ;;
cleanup)
  # No Wine server running is no failure.
  wineserver -k 2>/dev/null || true
  ;;
*)
  echo "usage: wine_prefix.sh PREFIX setup|cleanup" >&2
  exit 2
  ;;
esac
