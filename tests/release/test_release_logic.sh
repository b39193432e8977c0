#!/usr/bin/env bash
# The release command's own logic, on a small project of its own (a git
# repository with the release scripts, a project() and a changelog), with
# no chroot: only the source tarball is built, so it runs in seconds.
#
#   - the source tarball is the same, byte for byte, from two clones at
#     other paths under another umask, time zone and locale, its member
#     times the commit's and its modes 644 and 755;
#   - uncommitted changes are left out of it; a project() that the
#     changelog does not name fails the release;
#   - --verify rebuilds the commit the release's tarball names, passes on
#     the release as it is, and fails, with a report
#     that names the file, for each of a table of changed releases;
#   - a .buildinfo or .changes that differs only in what the build records
#     of itself (when, where, its environment) is the same; any other
#     difference is not.
#
#   test_release_logic.sh SOURCE-DIR
set -u
SOURCE=$(cd "${1:?usage: test_release_logic.sh SOURCE-DIR}" && pwd)

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
for tool in git xz tar dpkg-parsechangelog cmp sha256sum; do
  command -v "$tool" >/dev/null || fail "$tool is needed"
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-release-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
# Nothing is installed, nothing is kept, and no chroot is touched.
export ORVALEN_RELEASE_INSTALL=0 ORVALEN_CHROOTS=$WORK/no-chroots
unset ORVALEN_RELEASE_KEEP ORVALEN_VERIFY_OUT
command -v faketime >/dev/null || export ORVALEN_VERIFY_FAKETIME=none

# --- The project: what scripts/release reads, and files of both modes.
project=$WORK/project
mkdir -p "$project/scripts" "$project/packaging" "$project/src/deep"
cp "$SOURCE"/scripts/{release,release-compare.sh,common.sh} "$project/scripts/"
printf 'cmake_minimum_required(VERSION 3.25)\nproject(Orvalen VERSION 2.5 LANGUAGES CXX)\n' >"$project/CMakeLists.txt"
cat >"$project/packaging/changelog" <<'EOF'
orvalen (2.5) unstable; urgency=medium

  * A release of the release command's test.

 -- Tester <tester@example.org>  Wed, 02 Jun 2027 10:00:00 +0000
EOF
printf 'int main() { return 0; }\n' >"$project/src/deep/main.cpp"
printf '#!/bin/sh\necho run\n' >"$project/src/run.sh"
chmod 755 "$project/src/run.sh"
commit_time=1790000000
(cd "$project" && git init -q && git add -A &&
  GIT_AUTHOR_DATE="@$commit_time +0000" GIT_COMMITTER_DATE="@$commit_time +0000" \
    git -c user.name=Tester -c user.email=tester@example.org commit -q -m "The project") ||
  fail "could not make the project's repository"

# release CLONE OUT [ARGUMENTS...]: the release of CLONE into OUT.
release() {
  local clone=$1 out=$2; shift 2
  bash "$clone/scripts/release" --only source "$@" "$out" >"$WORK/release.log" 2>&1
}
verify() {
  bash "$1/scripts/release" --verify "$2" --only source >"$WORK/verify.log" 2>&1
}
TARBALL=orvalen-2.5.tar.xz

# --- Two clones, two paths, two umasks, time zones and locales.
git clone -q "$project" "$WORK/a/orvalen" || fail "clone a"
git clone -q "$project" "$WORK/b/somewhere/much/deeper/orvalen" || fail "clone b"
(umask 022 && TZ=UTC LC_ALL=C.UTF-8 release "$WORK/a/orvalen" "$WORK/out-a") ||
  fail "the release failed: $(cat "$WORK/release.log")"
(umask 077 && TZ=GMT-14 LC_ALL=C release "$WORK/b/somewhere/much/deeper/orvalen" "$WORK/out-b") ||
  fail "the second release failed: $(cat "$WORK/release.log")"
cmp -s "$WORK/out-a/$TARBALL" "$WORK/out-b/$TARBALL" ||
  fail "the source tarball differs between two clones, paths, umasks and time zones"
(cd "$WORK/out-a" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the release"
[ "$(wc -l <"$WORK/out-a/SHA256SUMS")" -eq 1 ] || fail "SHA256SUMS names more than the tarball: $(cat "$WORK/out-a/SHA256SUMS")"

members=$(tar --utc --full-time -tvJf "$WORK/out-a/$TARBALL") || fail "the tarball does not read"
[ "$(awk '{ print $4 " " $5 }' <<<"$members" | sort -u)" = "$(date -u -d "@$commit_time" '+%F %T')" ] ||
  fail "the member times are not the commit's: $members"
grep -q '^-rwxr-xr-x .* orvalen-2.5/src/run.sh$' <<<"$members" || fail "run.sh is not 755 in the tarball: $members"
grep -q '^-rw-r--r-- .* orvalen-2.5/src/deep/main.cpp$' <<<"$members" || fail "main.cpp is not 644: $members"
grep -q '^drwxr-xr-x .* orvalen-2.5/src/deep/$' <<<"$members" || fail "src/deep is not 755: $members"

# --- The commit, not the work tree.
echo "changed, not committed" >>"$WORK/a/orvalen/src/deep/main.cpp"
release "$WORK/a/orvalen" "$WORK/out-dirty" || fail "the release of a dirty tree failed: $(cat "$WORK/release.log")"
grep -q 'left out' "$WORK/release.log" || fail "the release does not say it leaves out the uncommitted change"
cmp -s "$WORK/out-a/$TARBALL" "$WORK/out-dirty/$TARBALL" || fail "an uncommitted change went into the tarball"
git -C "$WORK/a/orvalen" checkout -q -- src/deep/main.cpp

# --- A version the changelog does not name.
git clone -q "$project" "$WORK/c/orvalen" || fail "clone c"
sed -i 's/VERSION 2.5/VERSION 2.6/' "$WORK/c/orvalen/CMakeLists.txt"
git -C "$WORK/c/orvalen" -c user.name=Tester -c user.email=tester@example.org commit -q -am "2.6" || fail "commit 2.6"
if release "$WORK/c/orvalen" "$WORK/out-c"; then fail "a release whose changelog names 2.5 for project()'s 2.6 passed"; fi
grep -q "newest entry is 2.5, project() says 2.6" "$WORK/release.log" ||
  fail "the release does not say why it fails: $(cat "$WORK/release.log")"

# --- --verify on the release as it is.
verify "$WORK/b/somewhere/much/deeper/orvalen" "$WORK/out-a" ||
  fail "--verify fails on an unchanged release: $(cat "$WORK/verify.log")"
grep -q 'reproduced' "$WORK/verify.log" || fail "--verify does not say the release is reproduced"
cmp -s "$WORK/out-a/$TARBALL" "$WORK/out-a.verify/$TARBALL" || fail "--verify's rebuilt tarball is not beside the release"

# --- --verify on changed releases: each case changes a copy of the
# release and names what --verify must say.
# The tarball with one file's text changed in place, its length and the
# tar headers as they were (the commit's among them, which --verify reads).
tarball_with_changed_file() {
  xz -dc "$1/$TARBALL" | sed 's/return 0;/return 1;/' | xz -T1 -c >"$1/$TARBALL.new" &&
    mv "$1/$TARBALL.new" "$1/$TARBALL"
}
# The same files by another tar, which writes no commit.
tarball_without_commit() {
  local unpacked=$WORK/unpacked
  rm -rf "$unpacked" && mkdir -p "$unpacked"
  tar -xJf "$1/$TARBALL" -C "$unpacked" &&
    tar -C "$unpacked" --sort=name --mtime="@$commit_time" --owner=0 --group=0 --numeric-owner \
      -cf - orvalen-2.5 | xz -T1 -c >"$1/$TARBALL"
}
resum() { (cd "$1" && sha256sum "$TARBALL" >SHA256SUMS); }
case_file_changed() { tarball_with_changed_file "$1" && resum "$1"; }
case_sums_stale() { tarball_with_changed_file "$1"; }
case_file_not_summed() { echo "a note" >"$1/notes.txt" && (cd "$1" && sha256sum notes.txt >SHA256SUMS); }
case_no_commit() { tarball_without_commit "$1" && resum "$1"; }
case_byte_more() { printf 'X' >>"$1/$TARBALL" && resum "$1"; }
CASES=(
  "file_changed|DIFFERS: $TARBALL|src/deep/main.cpp"
  "byte_more|DIFFERS: $TARBALL|"
  "sums_stale|does not match its own files|"
  "no_commit|names no commit|"
  "file_not_summed|built again but not in the release: $TARBALL|"
)
for entry in "${CASES[@]}"; do
  IFS='|' read -r name says report_names <<<"$entry"
  copy=$WORK/changed-$name
  rm -rf "$copy" "$copy.verify" && cp -a "$WORK/out-a" "$copy"
  "case_$name" "$copy" || fail "$name: could not change the release"
  if verify "$WORK/b/somewhere/much/deeper/orvalen" "$copy"; then
    fail "$name: --verify passed on a changed release: $(cat "$WORK/verify.log")"
  fi
  grep -qF "$says" "$WORK/verify.log" || fail "$name: --verify does not say '$says': $(cat "$WORK/verify.log")"
  if [ "$says" != "${says#DIFFERS}" ]; then
    report=$copy.verify/DIFF/$TARBALL.txt
    [ -s "$report" ] || fail "$name: no report in $report"
    grep -qF "$report" "$WORK/verify.log" || fail "$name: --verify does not name its report"
    # diffoscope looks into the tarball and names the file inside.
    if [ -n "$report_names" ] && command -v diffoscope >/dev/null; then
      grep -qF "$report_names" "$report" || fail "$name: the report does not name $report_names: $(head -n 40 "$report")"
    fi
  fi
done

# --- What the build records of itself, and what it built.
# shellcheck source=scripts/release-compare.sh
source "$SOURCE/scripts/release-compare.sh"
say() { :; }
buildinfo() { # BUILD-DATE BUILD-PATH LC_ALL SHA256
  cat <<EOF
Format: 1.0
Source: orvalen
Binary: orvalen orvalen-dbgsym
Architecture: amd64
Version: 2.5-1
Checksums-Sha256:
 $4 1000 orvalen_2.5-1_amd64.deb
Build-Origin: Debian
Build-Architecture: amd64
Build-Date: $1
Build-Path: $2
Build-Tainted-By:
 usr-local-has-programs
Installed-Build-Depends:
 cmake (= 3.25.1-1)
Environment:
 DEB_BUILD_OPTIONS="parallel=15"
 LC_ALL="$3"
 SOURCE_DATE_EPOCH="1790000000"
EOF
}
changes() { # BUILDINFO-SHA256 DEB-SHA256
  printf 'Format: 1.8\nSource: orvalen\nChecksums-Sha256:\n %s 1000 orvalen_2.5-1_amd64.deb\n %s 900 orvalen_2.5-1_amd64.buildinfo\n' "$2" "$1"
}
RECORDS=(
  # name|same?|first|second
  "buildinfo of another date, path, locale|same|buildinfo 'Mon, 01 Jan 2027 10:00:00 +0000' /build/a C.UTF-8 aaaa|buildinfo 'Tue, 02 Jan 2027 10:00:00 +0000' /x/y/z C aaaa"
  "buildinfo of another package|differs|buildinfo 'Mon, 01 Jan 2027 10:00:00 +0000' /build/a C aaaa|buildinfo 'Mon, 01 Jan 2027 10:00:00 +0000' /build/a C bbbb"
  "buildinfo of another epoch|differs|buildinfo D /p C aaaa|buildinfo D /p C aaaa | sed 's/1790000000/1790000001/'"
  "changes of another buildinfo|same|changes 1111 aaaa|changes 2222 aaaa"
  "changes of another package|differs|changes 1111 aaaa|changes 1111 bbbb"
)
for entry in "${RECORDS[@]}"; do
  IFS='|' read -r name expected first second <<<"$entry"
  case $name in buildinfo*) ext=buildinfo ;; *) ext=changes ;; esac
  mkdir -p "$WORK/records/1" "$WORK/records/2"
  eval "$first" >"$WORK/records/1/orvalen_2.5-1_amd64.$ext"
  eval "$second" >"$WORK/records/2/orvalen_2.5-1_amd64.$ext"
  if release_same_file "$WORK/records/1/orvalen_2.5-1_amd64.$ext" "$WORK/records/2/orvalen_2.5-1_amd64.$ext"; then
    got=same
  else
    got=differs
  fi
  [ "$got" = "$expected" ] || fail "$name: taken as '$got', not '$expected'"
  rm -rf "$WORK/records"
done

echo "release logic: tarball reproduced from two clones; ${#CASES[@]} changed releases caught; ${#RECORDS[@]} build records judged"
