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
  Xvfb -displayfd 3 -screen 0 1024x768x16 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  # No offers to download the .NET and HTML engines: the game needs neither.
  WINEDLLOVERRIDES="mscoree=;mshtml=" wineboot -i >/dev/null 2>&1
  wineserver -w
  ;;
cleanup)
  wineserver -k 2>/dev/null || true
  ;;
esac
