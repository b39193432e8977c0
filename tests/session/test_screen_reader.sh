#!/usr/bin/env bash
# A blind user's session: the built program used by keyboard alone with the
# real Orca screen reader listening over AT-SPI, on a private X server with
# its own D-Bus session bus and accessibility bus. What Orca says is read
# from its debug log, where every utterance is a "SPEECH OUTPUT:" line, and
# each step waits for the words it expects rather than for a fixed time.
#
#   test_screen_reader.sh /path/to/orvalen

source "$(dirname "${BASH_SOURCE[0]}")/../support/sessions/program_windows.sh"
# shellcheck source=tests/support/sessions/accessibility_bus.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/sessions/accessibility_bus.sh"

PROGRAM=${1:?usage: test_screen_reader.sh PROGRAM}
[ -x "$PROGRAM" ] || x_session_fail "$PROGRAM is not a program"
PROGRAM=$(realpath "$PROGRAM")

command -v orca >/dev/null 2>&1 || x_session_fail "missing orca (bash scripts/test installs it)"

# Orca as installed, with one difference: its debug log is written line by
# line instead of in 8 KiB blocks, so that each utterance can be waited for
# as soon as it is spoken.
# shellcheck disable=SC2016
ORCA_WITH_LINE_BUFFERED_LOG='
import builtins, shutil, sys
orca = shutil.which("orca")
log = sys.argv[sys.argv.index("--debug-file") + 1]
real_open = builtins.open
def open_log_by_lines(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)
builtins.open = open_log_by_lines
sys.argv[0] = orca
with real_open(orca) as source:
    code = compile(source.read(), orca, "exec")
exec(code, {"__name__": "__main__", "__file__": orca})
'

# screen_reader_start NAME: an Orca of its own, logging to orca-NAME.log.
screen_reader_start() {
  local dir=$X_SESSION_DIR
  ORCA_LOG=$dir/orca-$1.log
  REVIEWS=()
  mkdir -p "$dir/orca-settings"
  # With the Python that Orca is installed for, named on its first line.
  local python
  python=$(sed -n '1s/^#! *//p' "$(command -v orca)")
  $python -c "$ORCA_WITH_LINE_BUFFERED_LOG" -u "$dir/orca-settings" --debug-file "$ORCA_LOG" \
    >"$dir/orca-$1.out" 2>&1 &
  ORCA_PID=$!
  mark_speech
  # Orca ends at once where another Orca runs for this user.
  wait_until 30 orca_ready_or_gone && said_times 1 'Screen reader on.' ||
    x_session_fail "Orca did not start: $(tail -n 20 "$dir/orca-$1.out" "$ORCA_LOG" 2>&1)"
}

orca_ready_or_gone() { said_times 1 'Screen reader on.' || ! kill -0 "$ORCA_PID" 2>/dev/null; }

# The program first, which would otherwise lose its screen reader under it;
# then Orca, and the speech-dispatcher Orca spawned, which runs on as a
# daemon of its own.
screen_reader_stop() {
  program_kill
  [ -z "${ORCA_PID:-}" ] || end_processes "$ORCA_PID"
  ORCA_PID=
  # shellcheck disable=SC2046 # one pid a word
  end_processes $(session_processes_named speech-dispatcher)
}

# What Orca logged since the mark, and every utterance in it, one a line.
LOG_MARK=0 ORCA_LOG=
logged() { tail -n +$((LOG_MARK + 1)) "$ORCA_LOG" 2>/dev/null; }
spoken() {
  logged | grep -a 'SPEECH OUTPUT: ' | sed -E "s/^.*SPEECH OUTPUT: '//; s/' ?( voice=[a-z]+)?\{.*$//"
}
mark_speech() { LOG_MARK=$(cat "$ORCA_LOG" 2>/dev/null | wc -l); }
# An utterance is compared word for word; only a full stop at its end, which
# Orca 43 adds to most and Orca 48 and 51 to some, is no word to hear.
without_full_stop() { sed -E 's/\.$//'; }
times_said() { spoken | without_full_stop | grep -cxF -- "$(without_full_stop <<<"$1")"; }
said_times() { [ "$(times_said "$2")" -ge "$1" ]; }

# Which Orca listens, by its major version as it gives it ("43.1", "Orca
# version 48.1, AT-SPI2 version: 2.56.2").
orca_major_version() {
  local version
  version=$(orca --version 2>/dev/null | grep -oE '[0-9]+\.[0-9]+' | head -n1)
  [ -n "$version" ] || x_session_fail "orca --version names no version: $(orca --version 2>&1 | head -n 3)"
  echo "${version%%.*}"
}

# What Orca 43, 48 and 51 word differently, as their logs show it; every
# word of it is expected where that Orca says it:
#   PUSH_BUTTON        a push button's role
#   ROLES_SAID         where it says the role of a window ("frame") or box
#                      ("alert") as it names it: ROLE/nothing where its focus
#                      came to it from nothing, ROLE/object where from an
#                      object, ROLE/context where it names it as the window of
#                      the control its focus came to. Which of these it is
#                      depends on the order in which the window manager's and
#                      Qt's activation events reach Orca, which varies from
#                      run to run; Orca's log tells it. Orca 51, focus coming
#                      from nothing, takes the box for the object it was on
#                      (see AccessibleAlert.h).
#   RADIO_STATE_APART  yes where a radio button's state is said apart from
#                      its name ("English.", "selected radio button")
#   SELECTION_APART    yes where a field's selection is said apart from its
#                      text ("1985", "selected")
#   REVIEWS_LABELS     no where flat review leaves out a label that names a
#                      control on the screen (the control says it, as Tab
#                      reaches it)
# An Orca not named here is untried: its words are not known.
orca_wording() {
  case $1 in
    43) PUSH_BUTTON='push button' RADIO_STATE_APART=yes SELECTION_APART=no REVIEWS_LABELS=yes
        ROLES_SAID='frame/nothing frame/object frame/context alert/nothing alert/object alert/context' ;;
    48) PUSH_BUTTON=button RADIO_STATE_APART=no SELECTION_APART=no REVIEWS_LABELS=yes
        ROLES_SAID='frame/nothing frame/object alert/nothing alert/object' ;;
    51) PUSH_BUTTON=button RADIO_STATE_APART=no SELECTION_APART=yes REVIEWS_LABELS=no
        ROLES_SAID='alert/object' ;;
    *) x_session_fail "Orca $1 is untried here: how it words what Orca 43, 48 and 51 word differently is not known" ;;
  esac
}

# wait_said UTTERANCE [SECONDS] [TIMES]: Orca said exactly that, TIMES times
# (once by default), since the mark.
wait_said() {
  wait_until "${2:-20}" said_times "${3:-1}" "$1" && return
  x_session_fail "Orca did not say '$1'${3:+ $3 times}; it said: $(spoken | sed "s/.*/[&]/" | tr '\n' ' ')"
}

# named ROLE NAME: how Orca first named the window or box NAME since the mark
# (without a full stop at the end), and how its focus had come there last
# (nothing, object, context; see ROLES_SAID): "HOW<TAB>UTTERANCE", or
# nothing yet. Orca 43 logs a focus change as "Changing locusOfFocus from
# None to [frame | NAME]", Orca 48 and 51 as "Changing locus of focus from
# None to [frame: 'NAME'".
named() {
  logged | awk -v role="$1" -v name="$2" '
    /Changing locus ?[Oo]f ?[Ff]ocus from / {
      if (index($0, "to [" role ": \047" name "\047") || index($0, "to [" role " | " name "]"))
        how = ($0 ~ /from None to/) ? "nothing" : "object"
      else
        how = "context"
      next
    }
    /SPEECH OUTPUT: / {
      said = $0
      sub(/^.*SPEECH OUTPUT: \047/, "", said)
      sub(/\047 ?( voice=[a-z]+)?\{.*$/, "", said)
      sub(/\.$/, "", said)
      if (said == name || said == name " " role || said == role " " name) {
        print (how == "" ? "unlogged" : how) "\t" said
        exit
      }
    }'
}
named_yet() { [ -n "$(named "$@")" ]; }

# Orca's own fault, now and then: it presents the button of a box that has
# just opened without the box, having missed the window's activation. Status
# 3 has CTest run the session once more (CMakeLists.txt); any other failure
# fails at once.
orca_missed_the_box() {
  printf 'ORCA MISSED THE BOX: %s\n' "$*" >&2
  orca_focus_account
  exit 3
}

# Orca's own account of a step: the window events it took and where its
# focus went.
orca_focus_account() {
  printf -- '--- Orca %s log, its window events and focus changes since the step began:\n' "$ORCA" >&2
  logged | grep -a -E 'OBJECT EVENT: (window:|object:state-changed:focused)|EVENT MANAGER: Ignoring|Changing locus ?[Oo]f ?[Ff]ocus' |
    tail -n 30 >&2
}

# wait_said_named ROLE NAME: Orca named the window or box NAME, with its
# ROLE where this Orca says it (ROLES_SAID).
wait_said_named() {
  local role=$1 name=$2 how said expected=$2
  if ! wait_until 20 named_yet "$role" "$name"; then
    [ "$role" = alert ] && spoken | grep -q " $PUSH_BUTTON\.\?$" &&
      orca_missed_the_box "Orca named a button of the box '$name', not the box; it said:" \
        "$(spoken | sed "s/.*/[&]/" | tr '\n' ' ')"
    orca_focus_account
    x_session_fail "Orca did not name the $role '$name'; it said: $(spoken | sed "s/.*/[&]/" | tr '\n' ' ')"
  fi
  IFS=$'\t' read -r how said <<<"$(named "$role" "$name")"
  if [[ " $ROLES_SAID " == *" $role/$how "* ]]; then
    [ "$role" = alert ] && expected="alert $name" || expected="$name $role"
  fi
  [ "$said" = "$expected" ] ||
    x_session_fail "Orca $ORCA said '$said' where, its focus having come to the $role '$name' by $how, it says" \
      "'$expected'; its focus changes: $(logged | grep -a 'Changing locus' | tail -n 3 | sed 's/^.*Changing/Changing/')"
}

# wait_said_in_a_row ONE OTHER: Orca said ONE, then at once OTHER.
said_in_a_row() {
  spoken | without_full_stop | grep -xF -A1 -- "$(without_full_stop <<<"$1")" |
    grep -qxF -- "$(without_full_stop <<<"$2")"
}
wait_said_in_a_row() {
  wait_until 20 said_in_a_row "$1" "$2" && return
  x_session_fail "Orca did not say '$1', then '$2'; it said: $(spoken | sed "s/.*/[&]/" | tr '\n' ' ')"
}

# wait_said_selected TEXT: Orca said a field's TEXT and that it is selected,
# together ("1985 selected.") or apart ("1985", "selected"), as this Orca
# words it.
wait_said_selected() {
  if [ "$SELECTION_APART" = yes ]; then
    wait_said_in_a_row "$1" selected
  else
    wait_said "$1 selected."
  fi
}

# wait_said_chosen NAME: Orca said the radio button NAME and that it is
# selected, together or apart, as this Orca words it.
wait_said_chosen() {
  if [ "$RADIO_STATE_APART" = yes ]; then
    wait_said_in_a_row "$1" 'selected radio button'
  else
    wait_said "${1%.} selected radio button."
  fi
}

# say_keys KEY...: marks the speech, then presses the keys.
say_keys() { mark_speech; keys "$@"; }

# review_window KEY WORD...: Orca's flat review reads the window's lines when
# asked (NumLock off, the keypad's 8 for the focus's line, then 9 for the
# next, KP_Prior, or 7 for the one above, KP_Home) until the words are
# heard, in one walk from the focus's line. What it says then is asked for;
# the log lines of each review are kept apart from the rest (REVIEWS).
said_all() {
  local word
  for word in "$@"; do spoken | grep -qF -- "$word" || return 1; done
}
spoken_more_than() { [ "$(spoken | wc -l)" -gt "$1" ]; }
# A review key as a person presses it, on every Orca alike: down for a
# tenth of a second, and the next only once this one's line has been heard,
# and no sooner than 0.6 s after it (a second press of the same key within
# half a second is a double press to Orca, a command of its own).
review_key() {
  local heard next
  heard=$(spoken | wc -l)
  next=$(($(date +%s%N) + 600000000))
  xdo keydown "$1"
  sleep 0.1
  xdo keyup "$1"
  wait_until 5 spoken_more_than "$heard"
  while [ "$(date +%s%N)" -lt "$next" ]; do sleep 0.05; done
}
review_window() {
  local from presses=0 key=$1
  shift
  mark_speech
  from=$LOG_MARK
  review_key KP_Up
  while ! said_all "$@" && [ "$presses" -lt 8 ]; do
    review_key "$key"
    presses=$((presses + 1))
  done
  said_all "$@" ||
    x_session_fail "flat review did not read all of '$*' in $presses presses from the focus's line; it read:" \
      "$(spoken | sed "s/.*/[&]/" | tr '\n' ' ')" \
      "-- where it did not take a press for the one after the last review command, Orca says so:" \
      "$(logged | grep -a 'FLAT REVIEW PRESENTER: Last review event .* is last input event: False' | tail -n 5)"
  REVIEWS+=("$from:$(wc -l <"$ORCA_LOG")")
}
# Everything Orca said of its own accord: all but its answers to reviews.
unasked_speech() {
  local ranges
  ranges=$(printf '%s ' "${REVIEWS[@]}")
  awk -v ranges="$ranges" 'BEGIN { n = split(ranges, r, " ") }
    { for (i = 1; i <= n; i++) { split(r[i], b, ":"); if (NR > b[1] && NR <= b[2]) next } print }' "$ORCA_LOG" |
    grep -a 'SPEECH OUTPUT: ' | sed -E "s/^.*SPEECH OUTPUT: '//; s/' ?( voice=[a-z]+)?\{.*$//"
}

# What each language's window says and is driven with, less the words that differ
# between Orcas (orca_wording). The result field is named apart from the
# button that fills it; the fields by the labels under them.
declare -A EN_SAYS=(
  [choice]='English.'                      [window]="Orvalen. Ver. $ORVALEN_VERSION"
  [greeting]="Orvalen! Ver. $ORVALEN_VERSION, Travimex." [ok]=Return [labels]='Day Month Year' [logo]='Travimex logo'
  [day]='Day text.' [month]='Month text.' [year]='Year text.'
  [button]='Result' [field]='Weekday text.'
  [friday]='Friday.' [wrong]='Wrong date.' [compute]=alt+r [about]=alt+a
  [about_title]=About
  [about_text]="Orvalen Version $ORVALEN_VERSION °Travimex° Mila Dragneva - Fn: 1742."
  [close]='Close' [empty]='Error.'
)
declare -A BG_SAYS=(
  [choice]='Bulgarian.'                    [window]="Orvalen. Версия $ORVALEN_VERSION"
  [greeting]="Orvalen! Версия $ORVALEN_VERSION, Travimex." [ok]=space [labels]='Ден Месец Година' [logo]='Логото на Travimex'
  [day]='Ден text.' [month]='Месец text.' [year]='Година text.'
  [button]='Резултат' [field]='Ден от седмицата text.'
  [friday]='Петък.' [wrong]='Грешна дата.' [compute]=alt+Cyrillic_er [about]=alt+a
  # The maker's name is this window's title, so it is not said twice.
  [about_title]='°Travimex°'
  [about_text]="Orvalen Версия $ORVALEN_VERSION Мила Драгнева - Фн: 1742."
  [close]='Затвори' [empty]='Грешка.'
)

# The shortcut answers on its key press, as the button does to Space: a
# Backspace typed 20 ms after it, into the year field holding the focus,
# comes too late to change the date answered. (Qt's own mnemonic answered
# only 100 ms after the key, for year 198: a Thursday.) An order of events, not a time,
# so a busy machine cannot fail it; the latency itself is measured by
# bench/startup.
mnemonic_answers_at_the_key_press() {
  say_keys "${says[compute]}" BackSpace
  wait_said "${says[friday]}"
  # The year whole again. A click is not held back with the keys while Orca
  # looks at them, so the field is known to hold the 5 only once a shortcut
  # typed after it has answered.
  type_text 5
  say_keys "${says[compute]}"
  wait_said "${says[friday]}"
  pass "$language: the shortcut answers for the date as it stood at the key press"
}

# scenario LANGUAGE: one session of that language, by keyboard alone (but for
# one press of the compute button with the mouse), ending with the exit
# button in English and with an empty field in Bulgarian.
scenario() {
  local language=$1 window
  local -n says=$([ "$language" = en ] && echo EN_SAYS || echo BG_SAYS)
  local -n place=$([ "$language" = en ] && echo EN || echo BG)

  mark_speech
  program_start "$PROGRAM"
  wait_said_named frame '°Travimex°'
  wait_said 'Choose Language panel.'
  wait_said_chosen "${EN_SAYS[choice]}"
  if [ "$language" = bg ]; then
    say_keys Down
    wait_said_chosen "${says[choice]}"
  fi
  say_keys Tab
  wait_said "OK $PUSH_BUTTON."
  # Enter presses the focused button as Space does.
  say_keys "${says[ok]}"
  wait_said_named alert orvalen
  wait_said "${says[greeting]}"
  pass "$language: the language window's frame, choices and OK button (${says[ok]}), then the greeting"

  say_keys space
  wait_said_named frame "${says[window]}"
  wait_said "${says[day]}"
  window=$(wait_window "$([ "$language" = en ] && echo "$ENGLISH" || echo "$BULGARIAN")") || exit 1
  type_text 15
  say_keys Tab
  wait_said "${says[month]}"
  type_text 3
  say_keys Tab
  wait_said "${says[year]}"
  type_text 1985
  pass "$language: the weekday window and each field by its label as Tab reaches it"

  # Every text of the window by review: the labels under the fields, where
  # this Orca's review shows them (each field said its label above), the
  # maker's label, the gauge.
  if [ "$REVIEWS_LABELS" = yes ]; then
    review_window KP_Prior "${says[labels]}" '°Travimex°' 'progress bar'
    pass "$language: flat review reads the labels under the fields, the maker's label and the gauge"
  else
    review_window KP_Prior '°Travimex°' 'progress bar'
    pass "$language: flat review reads the maker's label and the gauge (the labels: each field said its own)"
  fi

  # The focus stays in the year field; the weekday is said all the same,
  # and again on the next press.
  say_keys "${says[compute]}"
  wait_said "${says[friday]}"
  keys "${says[compute]}"
  wait_said "${says[friday]}" 20 2
  mnemonic_answers_at_the_key_press
  # With the mouse, which takes the focus to the button (Orca names it or
  # not, as the click and the focus reach it), then with Space.
  mark_speech
  click "$window" ${place[compute]}
  wait_said "${says[friday]}"
  say_keys space
  wait_said "${says[friday]}"
  say_keys Tab
  wait_said "${says[field]}"
  wait_said_selected "${says[friday]%.}"

  say_keys shift+Tab
  wait_said "${says[button]} $PUSH_BUTTON."
  pass "$language: the weekday is said after the shortcut (twice for two presses), a click and the button by keyboard"

  # Back to the year field, whose text is read whole; year 0 never was.
  say_keys shift+Tab
  wait_said "${says[year]}"
  wait_said_selected 1985
  # In the language of the window, so a voice for it can be chosen.
  # Orca 43 and 48 log "voice requested with language='en'", Orca 51 "voice
  # requested for [text: 'Year' ...] language='en'".
  logged | grep -qaE "voice requested (with|for \[text: '[^']*' [^]]*\]) language='$language'" ||
    x_session_fail "Orca was not told that the year field's text is in '$language'"
  type_text 0
  say_keys "${says[compute]}"
  wait_said "${says[wrong]}"
  pass "$language: the year field read back whole in the window's language, and a wrong date said"

  # A field that is no number: the error box is read as it opens.
  say_keys shift+Tab shift+Tab
  wait_said "${says[day]}"
  type_text 1a
  say_keys "${says[compute]}"
  wait_said_named alert orvalen
  wait_said "'1a' is not a valid integer value."
  say_keys Return
  wait_said_named frame "${says[window]}"
  pass "$language: the conversion error box is read as it opens"

  # The About window reads its lines out as it opens.
  say_keys "${says[about]}"
  wait_said_named alert "${says[about_title]}"
  wait_said "${says[about_text]}"
  wait_said "${says[close]} $PUSH_BUTTON."
  # Its logo by name, when reviewed.
  review_window KP_Home "${says[logo]}"
  say_keys space
  wait_said_named frame "${says[window]}"
  pass "$language: the About window reads out name, version, maker and credit line; review finds its logo"

  if [ "$language" = en ]; then
    say_keys alt+e
    program_wait_exit 20
    [ "$PROGRAM_STATUS" -eq 0 ] || x_session_fail "the exit button: status $PROGRAM_STATUS, expected 0"
    pass "$language: Alt+E ends the program with status 0"
  else
    # A click in the day field empties every field: the compute button then
    # finds them empty, and its box is read before the program ends.
    click "$window" ${place[day]}
    say_keys "${says[compute]}"
    wait_said_named alert orvalen
    wait_said "${says[empty]}"
    say_keys Return
    program_wait_exit 20
    [ "$PROGRAM_STATUS" -eq 1 ] || x_session_fail "an empty field: status $PROGRAM_STATUS, expected 1"
    pass "$language: the empty-field box is read, then the program ends with status 1"
  fi
}

x_session_start
# A keyboard with the Bulgarian letters on it, as a person who types in the
# Bulgarian window has. Without them xdotool lends a key the letter for one
# press and takes it back, and Qt, which reads the changed key map only
# after the press, may read it once it is taken back and see no letter.
setxkbmap -layout us,bg || x_session_fail "setxkbmap could not give the keyboard a Bulgarian layout"
ORCA=$(orca_major_version) || exit 1
orca_wording "$ORCA"
accessibility_bus_start
trap 'screen_reader_stop; accessibility_bus_stop; x_session_stop' EXIT
# Each language with an Orca of its own. Orca 48 and 51 keep what they learn
# of an object by the address of their own proxy for it (hash(obj)), and a
# program started again may get proxies at the addresses of the ended
# one's: Orca then drops its events as those of a dead object ("Ignoring
# defunct object"), or gives its controls the ended program's labels (Orca
# 48 said "Year Затвори button." of the Bulgarian About window's Close
# button, its log "GENERATOR: _generate_accessible_label: [Year]", the
# English window's field). Not all of those caches say when they are
# emptied, so no wait could be known to be long enough.
for language in en bg; do
  screen_reader_start "$language"
  scenario "$language"
  # The gauge fills as the fields are typed in; a screen reader told of each
  # step would say "10 percent." and the like between the user's words.
  percentages=$(unasked_speech | grep -i 'percent')
  [ -z "$percentages" ] || x_session_fail "$language: Orca spoke percentages unasked: $(tr '\n' ' ' <<<"$percentages")"
  pass "$language: no percentage spoken unasked"
  screen_reader_stop
done
printf '%d checks passed\n' "$passed"
