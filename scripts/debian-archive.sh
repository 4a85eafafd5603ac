# Finds the Debian archive that this machine's apt already uses, for fetching a source package
# from it. Sourced by install-deps (and by its test); defines functions only.
#
#   debian_archive SUITE LIST_FILE PARTS_DIR
#
# looks through apt's source lists in the order apt reads them: LIST_FILE (one-line format),
# then the files of PARTS_DIR in name order, "*.list" in the one-line format and "*.sources" in
# the deb822 format (other names, such as "x.list.disabled", are not read by apt and not here).
# The first enabled entry of type "deb" whose suites include SUITE exactly and whose components
# include "main" gives its first address (URI). Prints "URI" or "URI KEYRING" when the entry names
# its key file (signed-by) as a path, and returns 0; returns 1 and prints nothing when no entry
# fits. Entries of other suites (such as "SUITE-security") and of other types ("deb-src") do not
# count.
#
#   debian_archive_from_apt SUITE
#
# the same over the source lists of the machine's apt configuration (apt-config tells where
# they lie; without apt-config, /etc/apt/sources.list and /etc/apt/sources.list.d).

# one-line format: "deb [ options ] uri suite component..." per line, "#" begins a comment
_debian_archive_one_line() {
  local suite=$1 file=$2 line
  [ -r "$file" ] || return 1
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line%%#*}
    line=${line%$'\r'}
    local -a f
    read -r -a f <<<"$line" || true
    [ ${#f[@]} -ge 3 ] || continue
    [ "${f[0]}" = deb ] || continue
    local i=1 options=""
    if [[ ${f[1]} == \[* ]]; then
      # options run up to the field that ends with "]" (blanks inside the brackets are allowed)
      while [ $i -lt ${#f[@]} ]; do
        options+=" ${f[$i]}"
        if [[ ${f[$i]} == *\] ]]; then i=$((i + 1)); break; fi
        i=$((i + 1))
      done
      options=${options//[\[\]]/ }
    fi
    [ $((i + 2)) -lt ${#f[@]} ] || continue   # address, suite and at least one component
    local uri=${f[$i]} entry_suite=${f[$((i + 1))]} main=no j
    [ "$entry_suite" = "$suite" ] || continue
    for ((j = i + 2; j < ${#f[@]}; j++)); do
      [ "${f[$j]}" = main ] && main=yes
    done
    [ $main = yes ] || continue
    local keyring="" o
    for o in $options; do
      case "${o,,}" in
        signed-by=/*) [[ $o == *,* ]] || keyring=${o#*=} ;;
      esac
    done
    echo "$uri${keyring:+ $keyring}"
    return 0
  done <"$file"
  return 1
}

# deb822 format: stanzas of "Field: value" lines separated by empty lines; a line that begins
# with a blank continues the field before it; "#" at the start of a line is a comment
_debian_archive_deb822() {
  local suite=$1 file=$2
  [ -r "$file" ] || return 1
  local result
  result=$(awk -v suite="$suite" '
    function flush(   n, i, t, s, c, ok, u, k) {
      if (!have) return
      have = 0
      if (tolower(field["enabled"]) == "no") return
      ok = 0; n = split(field["types"], t, /[ \t]+/)
      for (i = 1; i <= n; i++) if (t[i] == "deb") ok = 1
      if (!ok) return
      ok = 0; n = split(field["suites"], s, /[ \t]+/)
      for (i = 1; i <= n; i++) if (s[i] == suite) ok = 1
      if (!ok) return
      ok = 0; n = split(field["components"], c, /[ \t]+/)
      for (i = 1; i <= n; i++) if (c[i] == "main") ok = 1
      if (!ok) return
      n = split(field["uris"], u, /[ \t]+/)
      for (i = 1; i <= n && u[i] == ""; i++) ;
      if (i > n) return
      k = field["signed-by"]
      # a key file by its path; a key written into the entry itself is not carried over
      if (k !~ /^\/[^ \t]*$/ || multi["signed-by"]) k = ""
      print u[i] (k == "" ? "" : " " k)
      found = 1
      exit
    }
    /^#/ { next }
    /^[ \t]*$/ { flush(); delete field; delete multi; key = ""; next }
    /^[ \t]/ { if (key != "") multi[key] = 1; next }
    {
      p = index($0, ":")
      if (p == 0) { key = ""; next }
      key = tolower(substr($0, 1, p - 1))
      v = substr($0, p + 1)
      gsub(/^[ \t]+|[ \t\r]+$/, "", v)
      field[key] = v
      have = 1
    }
    END { if (!found) flush() }
  ' "$file") || return 1
  [ -n "$result" ] || return 1
  echo "$result"
}

debian_archive() {
  local suite=$1 list=$2 parts=$3 file
  [ -n "$suite" ] || return 1
  if [ -n "$list" ] && _debian_archive_one_line "$suite" "$list"; then
    return 0
  fi
  if [ -n "$parts" ] && [ -d "$parts" ]; then
    while IFS= read -r file; do
      case "$file" in
        *.list) _debian_archive_one_line "$suite" "$file" && return 0 ;;
        *.sources) _debian_archive_deb822 "$suite" "$file" && return 0 ;;
      esac
    done < <(LC_ALL=C find "$parts" -mindepth 1 -maxdepth 1 -type f \( -name '*.list' -o -name '*.sources' \) \
               -printf '%p\n' | LC_ALL=C sort)
  fi
  return 1
}

debian_archive_from_apt() {
  local APT_LIST="" APT_PARTS=""
  if command -v apt-config >/dev/null; then
    eval "$(apt-config shell APT_LIST Dir::Etc::sourcelist/f APT_PARTS Dir::Etc::sourceparts/d)"
  fi
  debian_archive "$1" "${APT_LIST:-/etc/apt/sources.list}" "${APT_PARTS:-/etc/apt/sources.list.d}"
}
