#!/usr/bin/env bash
# Fetches and unpacks a Debian source package into DIR/src, with source
# entries derived from this machine's own apt sources and kept in a private
# apt state (DIR/apt), so the system's configuration is left alone.
# Usage: scripts/fetch-source.sh PACKAGE DIR
set -euo pipefail
package=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
apt="$dir/apt"
rm -rf "$apt" && mkdir -p "$apt/parts" "$apt/lists/partial"
: >"$apt/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
done
opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts"
      -o Dir::State::Lists="$apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
      -o APT::Sandbox::User=root)
apt-get "${opts[@]}" update -qq
rm -rf "$dir/src" && mkdir -p "$dir/src"
(cd "$dir/src" && apt-get "${opts[@]}" source -qq "$package" >/dev/null)
