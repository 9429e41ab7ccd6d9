#!/usr/bin/env bash
# install_test.sh BUILD_DIR VERSION: installs the package on a fresh Debian 12 (a minbase chroot) with its
# Depends alone, so that a missing one shows; checks that the libraries the program links or opens are
# there and that `quorin --version` answers without a display; then removes it and checks that its files went.
# Needs root, debootstrap and Debian's mirror; skips where it cannot have them, and unless
# QUORIN_CHROOT_TEST=1 asks for it, since it takes minutes.
set -euo pipefail
build=$1 version=$2
here=$(dirname "$0")
skip() { echo "package install test skipped: $*"; exit 77; }
[ "${QUORIN_CHROOT_TEST:-}" = 1 ] || skip "it runs with QUORIN_CHROOT_TEST=1 (CI sets it)"
[ "$(id -u)" = 0 ] || skip "it needs root for the chroot"
for tool in debootstrap dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || skip "no $tool (scripts/deps installs it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quorin-package.XXXXXX")
root=$work/root
mkdir "$root"
cleanup() {
  umount "$root/proc" "$root/dev" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
started=$SECONDS
lap() { echo "$1 in $((SECONDS - started)) s"; started=$SECONDS; }

deb=$("$here/makedeb.sh" "$build" "$work")
lap "$(basename "$deb") made"

# The same cached minbase root as the fresh-machine tool, made once with debootstrap.
base=${TMPDIR:-/tmp}/quorin-fresh-base.tar
if [ -s "$base" ]; then
  tar -C "$root" -xf "$base"
else
  mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  if ! debootstrap --variant=minbase bookworm "$root" "${mirror:-http://deb.debian.org/debian}" \
    >"$work/debootstrap.log" 2>&1; then
    tail -n 5 "$work/debootstrap.log"
    skip "debootstrap cannot make a Debian 12 root here"
  fi
  tar -C "$root" -cf "$base.$$" . && mv "$base.$$" "$base"
fi
lap "fresh Debian 12 root ready"
mount --bind /proc "$root/proc" && mount --bind /dev "$root/dev" || skip "cannot mount /proc and /dev in the chroot"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"

in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}
quiet_in_root() {
  in_root "$@" >"$work/step.log" 2>&1 || { tail -n 20 "$work/step.log"; echo "FAIL: $*"; exit 1; }
}
fail() { echo "FAIL: $*"; exit 1; }

package_count() { in_root dpkg-query -W -f='${binary:Package}\n' | wc -l; }

quiet_in_root apt-get update -q
before=$(package_count)
quiet_in_root apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")"
lap "installed with $(($(package_count) - before - 1)) packages it depends on"

missing=$(in_root ldd /usr/bin/quorin | grep 'not found' || true)
[ -z "$missing" ] || fail "libraries not found:"$'\n'"$missing"
# What the program opens later, which ldd cannot see: the player library and the SVG icon engine.
grep -q 'libmpv\.so\.2 ' <<<"$(in_root ldconfig -p)" || fail "libmpv.so.2 is not installed"
in_root sh -c 'ls /usr/lib/*/qt6/plugins/iconengines/libqsvgicon.so' >/dev/null 2>&1 || fail "no SVG icon engine"
answer=$(in_root quorin --version 2>&1) || fail "quorin --version exits $?: $answer"
[ "$answer" = "Quorin $version" ] || fail "quorin --version says '$answer'"
echo "quorin --version: $answer"

quiet_in_root apt-get purge -y -q quorin
case "$(in_root dpkg-query -W -f='${Status}' quorin 2>/dev/null || true)" in
  "" | *not-installed) ;;
  *) fail "quorin is not purged" ;;
esac
for file in /usr/bin/quorin /usr/share/applications/quorin.desktop /usr/share/icons/hicolor/scalable/apps/quorin.svg; do
  [ ! -e "$root$file" ] || fail "$file is left after the removal"
done
lap "removed"
