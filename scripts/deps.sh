#!/usr/bin/env bash
# Installs the Debian packages that are missing: "run" for building and running
# the program (make run), "test" for that and every test layer and the package.
set -eu
run_packages="cmake ninja-build g++ pkg-config libcli11-dev scdoc liberfa-dev libical-dev"
test_packages="$run_packages clang libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev tmux faketime libnova-dev
  dpkg-dev lintian man-db bsdextrautils python3 python3-icalendar less strace
  calcurse libnotify-bin dbus-daemon dbus-bin python3-gi gir1.2-glib-2.0 libhamlib-utils"
case "${1:-test}" in
  run) packages=$run_packages ;;
  test) packages=$test_packages ;;
  *) echo "usage: scripts/deps.sh run|test" >&2; exit 2 ;;
esac
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq --no-install-recommends $missing
else
  echo "Missing packages:$missing" >&2
  echo "Installing them needs root; as root, run: apt-get install$missing" >&2
  exit 1
fi
