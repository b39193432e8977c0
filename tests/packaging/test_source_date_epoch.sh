#!/usr/bin/env bash
# The time a build stamps (cmake/SourceDateEpoch.cmake) read from a
# changelog's newest entry, against GNU date reading the same date: dates
# in every time-zone offset's direction, leap days, the turn of a year and
# of a century, leading zeros that math() would read as octal. The
# project's own changelog gives CMake the time scripts/common.sh's
# changelog_epoch gives the scripts, and a changelog with no dated entry,
# or a date that is no date, stops CMake.
#
#   test_source_date_epoch.sh SOURCE-DIR

set -u
SOURCE=${1:?usage: test_source_date_epoch.sh SOURCE-DIR}
CMAKE=${CMAKE_COMMAND:-cmake}

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-epoch.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cat >"$WORK/epoch.cmake" <<CMAKE
include($SOURCE/cmake/SourceDateEpoch.cmake)
orvalen_changelog_epoch(seconds \${CHANGELOG})
message("\${seconds}")
CMAKE
# cmake_epoch CHANGELOG: what CMake reads, on standard output.
cmake_epoch() { "$CMAKE" -DCHANGELOG="$1" -P "$WORK/epoch.cmake" 2>&1; }

# changelog FILE DATE...: a changelog whose entries are dated DATE..., the
# newest first.
changelog() {
  local file=$1 date; shift
  : >"$file"
  for date in "$@"; do
    printf 'orvalen (1.0) unstable; urgency=medium\n\n  * An entry.\n\n -- Travimex <orvalen@travimex.com>  %s\n\n' \
      "$date" >>"$file"
  done
}

dates=(
  "Tue, 15 Dec 2026 12:00:00 +0000"
  "Thu, 01 Jan 1970 00:00:00 +0000"
  "Thu, 29 Feb 2024 23:59:59 +0530"
  "Sat, 01 Jan 2000 00:00:00 -0800"
  "Mon, 01 Mar 1971 08:09:07 +1000"
  "Fri, 31 Dec 2099 09:08:08 -0045"
  "Mon, 1 Mar 2100 00:00:00 +0000"
  "Wed, 28 Feb 1996 19:09:59 +0900"
  "Sun, 31 Dec 1989 23:00:00 -1200"
)
for date in "${dates[@]}"; do
  # An older entry below is not the one read.
  changelog "$WORK/changelog" "$date" "Mon, 02 Jan 1995 10:00:00 +0000"
  expected=$(date -u -d "$date" +%s) || fail "GNU date cannot read \"$date\""
  got=$(cmake_epoch "$WORK/changelog")
  [ "$got" = "$expected" ] || fail "\"$date\": CMake reads $got, GNU date $expected"
done

# The project's changelog: the scripts' time is CMake's.
ROOT_SCRIPTS=$SOURCE/scripts
scripts_epoch=$(source "$ROOT_SCRIPTS/common.sh" && changelog_epoch) || fail "changelog_epoch failed"
got=$(cmake_epoch "$SOURCE/packaging/changelog")
[ "$got" = "$scripts_epoch" ] || fail "packaging/changelog: CMake reads $got, changelog_epoch $scripts_epoch"

# What is no dated entry stops CMake with a message, not a time.
bad=(
  "no trailer:"
  "Tue, 15 Dez 2026 12:00:00 +0000"
  "Tue, 15 Dec 26 12:00:00 +0000"
  "Tue, 15 Dec 2026 12:00 +0000"
  "Tue, 15 Dec 2026 12:00:00 UTC"
)
for date in "${bad[@]}"; do
  if [ "$date" = "no trailer:" ]; then
    printf 'orvalen (1.0) unstable; urgency=medium\n\n  * An entry.\n' >"$WORK/changelog"
  else
    changelog "$WORK/changelog" "$date"
  fi
  if got=$(cmake_epoch "$WORK/changelog"); then
    fail "\"$date\" read as a time: $got"
  fi
  case $got in
    *"no dated entry"* | *"no date in"* | *"no month"*) ;;
    *) fail "\"$date\" stopped CMake without saying why: $got" ;;
  esac
done
echo "every changelog date read as GNU date reads it"
