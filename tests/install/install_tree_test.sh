#!/usr/bin/env bash
# cmake --install into a scratch DESTDIR: exactly the expected files, the
# program runs from there, and the sample net is whole. BUILD_DIR.
set -eu
build=$(cd "${1:?usage: install_tree_test.sh BUILD_DIR}" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/nuv-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
DESTDIR="$scratch" cmake --install "$build" --prefix /opt/nuv >/dev/null
expected="bin/nuv
share/bash-completion/completions/nuv
share/doc/nuv/LICENSE
share/doc/nuv/README.md
share/doc/nuv/guide.md
share/man/man1/nuv.1"
[ -e "$source/ARCHITECTURE.md" ] && expected+=$'\nshare/doc/nuv/ARCHITECTURE.md'
for f in "$source"/examples/net/*; do expected+=$'\n'"share/nuv/examples/net/$(basename "$f")"; done
got=$(cd "$scratch/opt/nuv" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
expected=$(echo "$expected" | LC_ALL=C sort)
if [ "$got" != "$expected" ]; then
  echo "FAIL install tree differs:"; diff <(echo "$expected") <(echo "$got"); exit 1
fi
for f in "$source"/examples/net/*; do
  cmp -s "$f" "$scratch/opt/nuv/share/nuv/examples/net/$(basename "$f")" || { echo "FAIL sample net file $(basename "$f") differs"; exit 1; }
done
"$scratch/opt/nuv/bin/nuv" --version | grep -q '^nuv ' || { echo "FAIL installed program does not run"; exit 1; }
# make install takes PREFIX and DESTDIR as well.
# -o build: the test installs the build it was given, never reconfigures it.
make -s -o build -C "$source" install BUILD="$build" PREFIX=/usr/local DESTDIR="$scratch/make" >/dev/null
[ -x "$scratch/make/usr/local/bin/nuv" ] && [ -f "$scratch/make/usr/local/share/man/man1/nuv.1" ] \
  || { echo "FAIL make install PREFIX DESTDIR did not install there"; exit 1; }
echo "install tree: as expected"
