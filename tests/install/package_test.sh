#!/usr/bin/env bash
# The Debian package built by make package: its name and fields, lintian clean
# at its most particular, the hardening of the program, and the program and
# its page working from the unpacked tree.
set -u
build=$(cd "${1:?usage: package_test.sh BUILD_DIR}" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^project(nuv VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
deb="$build/nuv_${version}_amd64.deb"
failed=0
fail() { echo "FAIL $*"; failed=1; }
[ -f "$deb" ] || { echo "FAIL no package $deb"; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/nuv-deb.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = nuv ] || fail "Package field"
[ "$(field Version)" = "$version" ] || fail "Version field is $(field Version)"
[ "$(field Maintainer)" = "NUV developers <nuv@example.org>" ] || fail "Maintainer field"
field Depends | grep -q 'libc6' || fail "Depends not computed: $(field Depends)"
field Description | grep -q 'EME' || fail "Description"

# Clean down to information and pedantic tags.
lintian -I --pedantic --tag-display-limit 0 "$deb" >"$scratch/lintian" 2>&1
if grep -q '^[EWIPX]:' "$scratch/lintian"; then grep '^[EWIPX]:' "$scratch/lintian"; fail "lintian reports tags"; fi

dpkg-deb -x "$deb" "$scratch/root"
# The distribution's hardening: bound at start, read-only relocations,
# position-independent, fortified functions and the stack protector.
program="$scratch/root/usr/bin/nuv"
readelf -dW "$program" | grep -q 'FLAGS.*BIND_NOW' || fail "not linked with -z now"
readelf -lW "$program" | grep -q 'GNU_RELRO' || fail "no RELRO segment"
readelf -hW "$program" | grep -q 'Type:.*DYN' || fail "not position-independent"
readelf -sW --dyn-syms "$program" | grep -v '__stack_chk' | grep -q '__[a-z_]*_chk@' || fail "no fortified functions"
readelf -sW --dyn-syms "$program" | grep -q '__stack_chk_fail@' || fail "no stack protector"
[ -f "$scratch/root/usr/share/bash-completion/completions/nuv" ] || fail "bash completion missing"
[ "$("$scratch/root/usr/bin/nuv" --version)" = "nuv $version" ] || fail "installed nuv --version"
page="$scratch/root/usr/share/man/man1/nuv.1.gz"
MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "keep the sked book" || fail "man -l on the installed page"
for f in copyright changelog.gz README.md guide.md; do
  [ -f "$scratch/root/usr/share/doc/nuv/$f" ] || fail "doc file $f missing"
done
[ -f "$scratch/root/usr/share/nuv/examples/net/VHFSCHED.NUV" ] || fail "sample net missing"
[ "$failed" -eq 0 ] && echo "package: $(basename "$deb") built, lintian clean, hardened, installs and runs"
exit $failed
