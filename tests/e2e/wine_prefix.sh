#!/usr/bin/env bash
# The Wine prefix that the DirectDraw game's tests share: "setup" creates it
# afresh (its first start takes a while, so once per test run), "cleanup"
# stops its Wine server.
# Usage: wine_prefix.sh PREFIX setup|cleanup
set -eu
export WINEPREFIX=$1 WINEDEBUG=-all
case $2 in
setup)
  rm -rf "$WINEPREFIX"
  work=$(mktemp -d)
  . "$(dirname "$0")/display_lib.sh"
  start_display 1024x768x16
  trap 'kill $display_pid 2>/dev/null; rm -rf "$work"' EXIT
  # No offers to download the .NET and HTML engines: the game needs neither.
  WINEDLLOVERRIDES="mscoree=;mshtml=" wineboot -i >/dev/null 2>&1
  wineserver -w
  ;;
cleanup)
  wineserver -k 2>/dev/null || true
  ;;
esac
