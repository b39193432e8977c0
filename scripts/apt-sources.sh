# shellcheck shell=bash
# The machine's apt sources, read once for the scripts that build on them:
# scripts/debian takes its archive from them, scripts/windows-qt.sh its
# source archives. Sourced; defines functions only.

# apt_source_entries: every enabled entry of this machine's apt sources
# (/etc/apt/sources.list and sources.list.d/*.list in the one-line form,
# sources.list.d/*.sources in the deb822 form), one a line in the one-line
# form:
#
#   TYPE [OPTION=VALUE ...] URI SUITE [COMPONENT...]
#
# the options' brackets there only where an entry has options. A deb822
# stanza gives one line for each of its types, URIs and suites, its other
# fields as options (Architectures as arch=, values joined by commas). A
# Signed-By that holds the key itself rather than naming a file cannot
# stand on one line and is left out: apt then checks that entry against
# the keys it trusts for every source.
apt_source_entries() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    case $f in
      *.sources) awk "$APT_SOURCES_DEB822" "$f" ;;
      *) sed -n 's/^[[:space:]]*\(deb\(-src\)\{0,1\}[[:space:]].*\)$/\1/p' "$f" | sed 's/[[:space:]]*#.*$//' ;;
    esac
  done
}

# apt_source_uris [TYPE]: the URI of each entry of that type (deb by
# default), in the sources' order, without a trailing slash.
apt_source_uris() {
  apt_source_entries | awk -v type="${1:-deb}" '
    $1 == type { sub(/\[[^]]*\]/, ""); $0 = $0; uri = $2; sub(/\/$/, "", uri); print uri }'
}

# One deb822 file to one-line entries: stanzas are separated by blank
# lines, a line starting with a blank continues the field before it, and
# "#" starts a comment line.
# shellcheck disable=SC2016 # an awk program, not the shell's
APT_SOURCES_DEB822='
function option_name(field) {
  field = tolower(field)
  if (field == "architectures") return "arch"
  if (field == "languages") return "lang"
  if (field == "targets") return "target"
  return field
}
function flush(   types, uris, suites, components, n_types, n_uris, n_suites, options, name, value, i, j, k) {
  if (!("types" in fields) || !("uris" in fields) || !("suites" in fields)) { reset(); return }
  if (tolower(fields["enabled"]) == "no") { reset(); return }
  options = ""
  for (name in fields) {
    if (name ~ /^(types|uris|suites|components|enabled)$/ || name in held) continue
    value = fields[name]
    gsub(/^ +| +$/, "", value)
    gsub(/ +/, ",", value)
    options = options (options == "" ? "" : " ") option_name(name) "=" value
  }
  if (options != "") options = "[" options "] "
  n_types = split(fields["types"], types, " ")
  n_uris = split(fields["uris"], uris, " ")
  n_suites = split(fields["suites"], suites, " ")
  components = fields["components"]
  gsub(/^ +| +$/, "", components)
  for (i = 1; i <= n_types; i++)
    for (j = 1; j <= n_uris; j++)
      for (k = 1; k <= n_suites; k++)
        print types[i] " " options uris[j] " " suites[k] (components == "" ? "" : " " components)
  reset()
}
function reset() { split("", fields); split("", held); current = "" }
BEGIN { reset() }
/^#/ { next }
/^[[:space:]]*$/ { flush(); next }
/^[[:space:]]/ {
  # A Signed-By continued on more lines is a key written out.
  if (current == "signed-by") held[current] = 1
  else if (current != "") { line = $0; gsub(/[[:space:]]+/, " ", line); fields[current] = fields[current] line }
  next
}
{
  colon = index($0, ":")
  if (colon == 0) next
  current = tolower(substr($0, 1, colon - 1))
  value = substr($0, colon + 1)
  gsub(/[[:space:]]+/, " ", value)
  gsub(/^ +| +$/, "", value)
  fields[current] = value
}
END { flush() }
'
