#!/usr/bin/env bash
# The lookup of the Debian archive in apt's source lists that install-deps fetches SUNDIALS'
# source from: both list formats, the order apt reads them in, and the entries that must not
# count. Argument: scripts/debian-archive.sh.
set -u
. "$1"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case NAME EXPECTED-OUTPUT EXPECTED-CODE: runs debian_archive for the suite "bookworm" over
# $work/NAME/sources.list and $work/NAME/sources.list.d
check() {
  local name=$1 expected=$2 code=$3 out rc
  out=$(debian_archive bookworm "$work/$name/sources.list" "$work/$name/sources.list.d")
  rc=$?
  if [ "$out" != "$expected" ] || [ $rc -ne "$code" ]; then
    echo "FAILED $name: got '$out' ($rc), expected '$expected' ($code)"
    failures=$((failures + 1))
  fi
}
setup() {
  mkdir -p "$work/$1/sources.list.d"
}

# deb822 only, as a fresh installation writes it: the release's entry, not the security one
setup deb822
cat >"$work/deb822/sources.list.d/debian.sources" <<'LIST'
Types: deb
# a comment inside the stanza
URIs: http://archive.test/pkgs
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://archive.test/pkgs-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
check deb822 "http://archive.test/pkgs /usr/share/keyrings/debian-archive-keyring.gpg" 0

# the security entry alone, a "deb-src" entry, a disabled one, one without "main", a file apt
# does not read: nothing fits
setup none
cat >"$work/none/sources.list.d/a.sources" <<'LIST'
Types: deb
URIs: http://archive.test/pkgs-security
Suites: bookworm-security
Components: main

Types: deb-src
URIs: http://src.test/pkgs
Suites: bookworm
Components: main

Enabled: no
Types: deb
URIs: http://off.test/pkgs
Suites: bookworm
Components: main

Types: deb
URIs: http://contrib.test/pkgs
Suites: bookworm
Components: contrib non-free
LIST
printf 'deb http://disabled.test/pkgs bookworm main\n' >"$work/none/sources.list.d/b.list.disabled"
printf '# deb http://commented.test/pkgs bookworm main\ndeb-src http://src.test/pkgs bookworm main\n' \
  >"$work/none/sources.list"
check none "" 1

# one-line format: comments, options with and without blanks inside the brackets, the key by
# its path; the first fitting line counts
setup oneline
cat >"$work/oneline/sources.list" <<'LIST'
# the release
deb-src http://src.test/pkgs bookworm main
deb http://archive.test/pkgs-security bookworm-security main
deb [arch=amd64 signed-by=/etc/apt/keyrings/archive.gpg] http://one.test/pkgs bookworm main contrib # note
deb http://later.test/pkgs bookworm main
LIST
check oneline "http://one.test/pkgs /etc/apt/keyrings/archive.gpg" 0
setup blanks
printf 'deb [ arch=amd64 ] http://blanks.test/pkgs bookworm non-free main\r\n' >"$work/blanks/sources.list"
check blanks "http://blanks.test/pkgs" 0

# sources.list comes before the folder, the folder's files in name order and in either format;
# a key written into the entry is not carried over
setup order
printf 'deb http://archive.test/pkgs-security bookworm-security main\n' >"$work/order/sources.list"
cat >"$work/order/sources.list.d/20-second.list" <<'LIST'
deb http://second.test/pkgs bookworm main
LIST
cat >"$work/order/sources.list.d/10-first.sources" <<'LIST'
Types: deb-src deb
URIs: http://first.test/pkgs http://spare.test/pkgs
Suites: bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD9K7UgrTmNn8pnOrOw
 -----END PGP PUBLIC KEY BLOCK-----
LIST
check order "http://first.test/pkgs" 0
rm "$work/order/sources.list.d/10-first.sources"
check order "http://second.test/pkgs" 0
printf 'deb http://main.test/pkgs bookworm main\n' >>"$work/order/sources.list"
check order "http://main.test/pkgs" 0

# no lists at all
check missing "" 1

if [ $failures -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"
