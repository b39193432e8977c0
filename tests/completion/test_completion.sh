#!/usr/bin/env bash
# The bash completion of orvalen-weekday, sourced into bash the way
# bash-completion loads it, asked to complete a table of command lines; the
# calendars it offers after --reform held to the ones the companion names.
#
#   test_completion.sh COMPLETION-SCRIPT ORVALEN-WEEKDAY

set -uf  # no globbing: the command lines below hold "-$" and such
SCRIPT=${1:?usage: test_completion.sh COMPLETION-SCRIPT ORVALEN-WEEKDAY}
COMPANION=${2:?usage: test_completion.sh COMPLETION-SCRIPT ORVALEN-WEEKDAY}
BASH_COMPLETION=${BASH_COMPLETION:-/usr/share/bash-completion/bash_completion}

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
[ -r "$BASH_COMPLETION" ] || fail "no $BASH_COMPLETION (package bash-completion; bash scripts/test installs it)"
# shellcheck source=/dev/null
source "$BASH_COMPLETION"
# shellcheck source=completion/orvalen-weekday.bash
source "$SCRIPT"

# completions LINE: what completing at the end of LINE offers, sorted, on
# one line. The words are split as bash splits them, "=" being a word of its own.
completions() {
    local line=$1 word
    COMP_WORDS=()
    for word in $line; do
        if [[ $word == *=* ]]; then
            COMP_WORDS+=("${word%%=*}" "=")
            [ -n "${word#*=}" ] && COMP_WORDS+=("${word#*=}")
        else
            COMP_WORDS+=("$word")
        fi
    done
    [[ $line == *" " || $line == *= ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    local function
    function=$(complete -p orvalen-weekday 2>/dev/null | sed -n 's/.*-F \([^ ]*\).*/\1/p')
    [ -n "$function" ] || fail "no completion registered for orvalen-weekday"
    "$function" orvalen-weekday "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' '
}

failures=0
expect() {
    local line=$1 expected=$2 got
    got=$(completions "$line")
    if [ "$got" = "$expected" ]; then
        printf 'PASS: [%s] -> [%s]\n' "$line" "$got"
    else
        printf 'FAIL: [%s] -> [%s], expected [%s]\n' "$line" "$got" "$expected"
        failures=$((failures + 1))
    fi
}

expect 'orvalen-weekday -' '-- --help --lang --reform --version -h'
expect 'orvalen-weekday --' '-- --help --lang --reform --version'
expect 'orvalen-weekday -h' '-h'
expect 'orvalen-weekday --l' '--lang'
expect 'orvalen-weekday --v' '--version'
expect 'orvalen-weekday --lang ' 'bg en'
expect 'orvalen-weekday --lang b' 'bg'
expect 'orvalen-weekday --lang=' 'bg en'
expect 'orvalen-weekday --lang=e' 'en'
expect 'orvalen-weekday --r' '--reform'
expect 'orvalen-weekday --reform ' '1582 1752 1916 1918 gregorian julian'
expect 'orvalen-weekday --reform 17' '1752'
expect 'orvalen-weekday --reform 19' '1916 1918'
expect 'orvalen-weekday --reform=' '1582 1752 1916 1918 gregorian julian'
expect 'orvalen-weekday --reform=j' 'julian'
# The two days of a reform of one's own are not guessed, nor taken for a path.
expect 'orvalen-weekday --reform 1752-09-02/' ''
expect 'orvalen-weekday --lang bg --reform g' 'gregorian'
expect 'orvalen-weekday --reform 1752 -' '-- --help --lang --reform --version -h'
expect 'orvalen-weekday --reform 1752 2 9 ' ''
expect 'orvalen-weekday --lang bg 15 3 --' '-- --help --lang --reform --version'
# Date fields: nothing to offer, a negative year included.
expect 'orvalen-weekday ' ''
expect 'orvalen-weekday 15 3 -' '-- --help --lang --reform --version -h'
expect 'orvalen-weekday 15 3 -1' ''
expect 'orvalen-weekday 15 3 -$' ''
# After -- everything is a date field; after --help nothing follows.
expect 'orvalen-weekday -- 15 3 --' ''
expect 'orvalen-weekday --help ' ''
expect 'orvalen-weekday -h ' ''
expect 'orvalen-weekday --version ' ''

# The calendars offered after --reform are the ones the companion lists when
# it meets one it does not know, and each of them the companion takes.
listed=$("$COMPANION" --reform nonsense 1 1 2000 2>&1 >/dev/null | head -n1 |
  sed -n 's|.* is unknown (use \(.*\) or YYYY-MM-DD/YYYY-MM-DD)$|\1|p' | sed 's/, / /g')
[ -n "$listed" ] || fail "orvalen-weekday --reform nonsense lists no calendars: $("$COMPANION" --reform nonsense 1 1 2000 2>&1)"
expect 'orvalen-weekday --reform ' "$(tr ' ' '\n' <<<"$listed" | LC_ALL=C sort | paste -sd' ')"
for name in $listed; do
  if "$COMPANION" --reform "$name" 1 1 2000 >/dev/null 2>&1; then
    printf 'PASS: orvalen-weekday takes --reform %s\n' "$name"
  else
    printf 'FAIL: orvalen-weekday names the calendar %s but refuses it\n' "$name"
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] || fail "$failures completions differ"
