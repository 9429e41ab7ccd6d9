#!/usr/bin/env bash
# contents_test.sh BUILD_DIR VERSION: makes the package and checks, without installing it, that it holds
# the program, its desktop entry and icon and nothing else, all owned by root, that its fields are right,
# that it depends on run-time libraries and never on a -dev package, and that its program answers --version.
set -euo pipefail
build=$1 version=$2
here=$(dirname "$0")
for tool in dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "package checks skipped: no $tool (scripts/deps installs it)"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
deb=$("$here/makedeb.sh" "$build" "$out")

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
field() { dpkg-deb -f "$deb" "$1"; }

[ "$(field Package)" = quorin ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"

expected_files="./usr/bin/quorin
./usr/share/applications/quorin.desktop
./usr/share/icons/hicolor/scalable/apps/quorin.svg"
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sort)
[ "$files" = "$expected_files" ] || fail "files are:"$'\n'"$files"
owners=$(awk '{print $2}' <<<"$listing" | sort -u)
[ "$owners" = root/root ] || fail "owners are: $owners"
awk '$6 == "./usr/bin/quorin" && $1 == "-rwxr-xr-x" {found = 1} END {exit !found}' <<<"$listing" \
  || fail "usr/bin/quorin is not an executable of mode 755"

# Depends as one package name per line, without versions or alternatives' bars.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | grep -v '^$' | sort -u)
grep -- '-dev$' <<<"$depends" && fail "depends on -dev packages"
for wanted in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6dbus6 \
  libqt6qml6 libqt6svg6 libmpv2 'libcurl[0-9]' libpcre2-16-0 ca-certificates; do
  grep -qx -- "$wanted.*" <<<"$depends" || fail "Depends names no $wanted: $(field Depends)"
done

# The entry starts the installed program and names the installed icon.
tree=$out/tree
dpkg-deb -x "$deb" "$tree"
entry=$tree/usr/share/applications/quorin.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$tree/usr/bin/$exec_name" ] || fail "the entry's Exec=$exec_name is not in usr/bin"
[ -f "$tree/usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "the entry's Icon=$icon_name is not installed"

answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tree/usr/bin/quorin" --version 2>&1) || fail "quorin --version exits $?"
[ "$answer" = "Quorin $version" ] || fail "quorin --version says '$answer'"

echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; Depends: $(field Depends)"
[ "$failures" = 0 ]
