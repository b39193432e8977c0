# shellcheck shell=bash
# The comparison of scripts/release --verify: a release folder and its
# rebuild, file by file. Sourced; defines functions only (say from
# common.sh). tests/release/ runs it on fixtures.

# What a .buildinfo records of the build itself, not of what it built:
# when, where, on which kernel, and the environment's variables, which
# --verify changes on purpose (the locale, the time zone, the parallel
# jobs). SOURCE_DATE_EPOCH stays: it is the release's.
release_normalize_buildinfo() {
  awk '
    /^(Build-Date|Build-Path|Build-Kernel-Version|Build-Tainted-By|Environment):/ { skip = 1; next }
    /^[^ ]/ { skip = 0 }
    skip && /SOURCE_DATE_EPOCH/ { print; next }
    !skip { print }' "$1"
}

# A .changes names the .buildinfo's size and sums; the rest is compared.
release_normalize_changes() {
  grep -v '\.buildinfo$' "$1"
}

# release_same_file A B: whether B is A, or differs from it only in what
# the build records of itself.
release_same_file() {
  cmp -s "$1" "$2" && return 0
  case $1 in
    *.buildinfo) cmp -s <(release_normalize_buildinfo "$1") <(release_normalize_buildinfo "$2") ;;
    *.changes) cmp -s <(release_normalize_changes "$1") <(release_normalize_changes "$2") ;;
    *) return 1 ;;
  esac
}

# release_report A B REPORT: where A and B differ, by diffoscope, or by
# the bytes where there is none.
release_report() {
  if command -v diffoscope >/dev/null; then
    diffoscope --no-progress --text "$3" "$1" "$2" >/dev/null 2>&1 || true
  fi
  if [ ! -s "$3" ]; then
    { echo "--- $1"; echo "+++ $2"; echo "(no diffoscope here: the differing bytes, offset and octal values)"
      cmp -l "$1" "$2" | head -n 100; } >"$3" 2>&1 || true
  fi
}

# compare_release RELEASE REBUILT: every file named in RELEASE/SHA256SUMS
# that REBUILT has (a --only rebuild has a part of them) is compared, and
# every file REBUILT has must be in RELEASE's sums. RELEASE's sums are
# checked first. For each file that differs, diffoscope's report goes to
# REBUILT/DIFF/FILE.txt. Returns 1 when any differs or nothing was
# compared.
compare_release() {
  local release=$1 rebuilt=$2 path compared=0 differ=() records=() absent=() extra=()
  (cd "$release" && sha256sum --quiet -c SHA256SUMS) ||
    { say "$release/SHA256SUMS does not match its own files"; return 1; }
  rm -rf "$rebuilt/DIFF"
  while read -r _ path; do
    if [ ! -e "$rebuilt/$path" ]; then
      absent+=("$path")
      continue
    fi
    compared=$((compared + 1))
    if cmp -s "$release/$path" "$rebuilt/$path"; then
      continue
    fi
    mkdir -p "$(dirname "$rebuilt/DIFF/$path")"
    release_report "$release/$path" "$rebuilt/$path" "$rebuilt/DIFF/$path.txt"
    if release_same_file "$release/$path" "$rebuilt/$path"; then
      records+=("$path")
    else
      differ+=("$path")
    fi
  done <"$release/SHA256SUMS"
  while read -r path; do
    grep -q "^[0-9a-f]*  $path\$" "$release/SHA256SUMS" || extra+=("$path")
  done < <(cd "$rebuilt" && find . -type f ! -name SHA256SUMS ! -path './DIFF/*' | sed 's|^\./||' | LC_ALL=C sort)

  say "compared $compared file(s) of $release with $rebuilt"
  [ ${#absent[@]} -eq 0 ] || say "not built again: ${absent[*]}"
  [ ${#records[@]} -eq 0 ] ||
    say "the same but for the build's own record (when, where, its environment): ${records[*]} (DIFF/ shows it)"
  [ ${#extra[@]} -eq 0 ] || say "built again but not in the release: ${extra[*]}"
  if [ ${#differ[@]} -gt 0 ]; then
    local f
    for f in "${differ[@]}"; do say "DIFFERS: $f (diffoscope: $rebuilt/DIFF/$f.txt)"; done
  fi
  if [ ${#differ[@]} -gt 0 ] || [ ${#extra[@]} -gt 0 ]; then
    say "not reproduced"
    return 1
  fi
  [ "$compared" -gt 0 ] || { say "nothing to compare"; return 1; }
  say "reproduced: every file compared is the same"
}
