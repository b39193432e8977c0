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

screen_reader_start() {
  local dir=$X_SESSION_DIR
  accessibility_bus_start

  ORCA_LOG=$dir/orca.log
  mkdir -p "$dir/orca-settings"
  # With the Python that Orca is installed for, named on its first line.
  local python
  python=$(sed -n '1s/^#! *//p' "$(command -v orca)")
  $python -c "$ORCA_WITH_LINE_BUFFERED_LOG" -u "$dir/orca-settings" --debug-file "$ORCA_LOG" \
    >"$dir/orca.out" 2>&1 &
  ORCA_PID=$!
  ACCESSIBILITY_BUS_PIDS+=("$ORCA_PID")
  mark_speech
  # Orca ends at once where another Orca runs for this user.
  wait_until 30 orca_ready_or_gone && said_times 1 'Screen reader on.' ||
    x_session_fail "Orca did not start: $(tail -n 20 "$dir/orca.out" "$ORCA_LOG" 2>&1)"
}

orca_ready_or_gone() { said_times 1 'Screen reader on.' || ! kill -0 "$ORCA_PID" 2>/dev/null; }

# What Orca logged since the mark, and every utterance in it, one a line.
LOG_MARK=0
logged() { tail -n +$((LOG_MARK + 1)) "$ORCA_LOG" 2>/dev/null; }
spoken() {
  logged | grep -a 'SPEECH OUTPUT: ' | sed -E "s/^.*SPEECH OUTPUT: '//; s/' ?( voice=[a-z]+)?\{.*$//"
}
mark_speech() { LOG_MARK=$(cat "$ORCA_LOG" 2>/dev/null | wc -l); }
# Orca 43, 48 and 51 word the same things a little differently: Orca 48
# and 51 end a window's or panel's name without a full stop, leave the role
# off a window they enter ("frame") and call a push button "button"; Orca 51
# leaves the role off an alert that opens as the active window ("alert",
# see AccessibleAlert.h). Utterances are compared in a form that reads all
# alike; every other word still has to be said.
in_either_wording() { sed -E 's/ push button\b/ button/g; s/\.$//; s/ frame$//; s/^alert //'; }
said_either() { said_times 1 "$1" || said_times 1 "$2"; }
times_said() { spoken | in_either_wording | grep -cxF -- "$(in_either_wording <<<"$1")"; }
said_times() { [ "$(times_said "$2")" -ge "$1" ]; }

# wait_said UTTERANCE [SECONDS] [TIMES]: Orca said exactly that, TIMES times
# (once by default), since the mark.
wait_said() {
  wait_until "${2:-20}" said_times "${3:-1}" "$1" && return
  x_session_fail "Orca did not say '$1'${3:+ $3 times}; it said: $(spoken | sed "s/.*/[&]/" | tr '\n' ' ')"
}

# wait_said_selected TEXT: Orca said a field's TEXT and that it is selected:
# one utterance for Orca 43 and 48 ("1985 selected."), two in a row for Orca
# 51 ("1985", "selected").
said_selected() {
  spoken | in_either_wording | grep -xF -A1 -- "$1" | grep -qxF selected ||
    said_times 1 "$1 selected."
}
wait_said_selected() {
  wait_until 20 said_selected "$1" && return
  x_session_fail "Orca did not say '$1' selected; it said: $(spoken | sed "s/.*/[&]/" | tr '\n' ' ')"
}

# wait_said_either ONE OTHER: Orca said either, as Orca 43 and Orca 48 word it.
wait_said_either() {
  wait_until 20 said_either "$1" "$2" && return
  x_session_fail "Orca said neither '$1' nor '$2'; it said: $(spoken | sed "s/.*/[&]/" | tr '\n' ' ')"
}

# say_keys KEY...: marks the speech, then presses the keys.
say_keys() { mark_speech; keys "$@"; }

# review_window KEY WORD...: Orca's flat review reads the window's lines when
# asked (NumLock off, the keypad's 8 for the focus's line, then 9 for the
# next, KP_Prior, or 7 for the one above, KP_Home) until the words are
# heard. What it says then is asked for; the log lines of each review are
# kept apart from the rest.
#
# Orca 51 goes back to the focus's line at a press unless the key event
# before it was the last review command or its release; a release that
# reaches it while it is still answering the press is not counted, so the
# keys of a review go up only once Orca has answered (review_key), and a walk
# that still gets lost starts again from the focus, up to three times. Orca
# 51's flat review also leaves out a label that names a control on the
# screen (the control says it; here each field says its label as Tab reaches
# it), so such a label is not asked of it.
REVIEWS=()
said_all() {
  local word
  for word in "$@"; do spoken | grep -qF -- "$word" || return 1; done
}
spoken_more_than() { [ "$(spoken | wc -l)" -gt "$1" ]; }
# For Orca 51 the key goes up only once Orca has answered it: it keeps a
# review's place only where it has seen the key's release after the press it
# answered. Orca 43 and 48 are given the key as a user types it.
review_key() {
  local heard
  heard=$(spoken | wc -l)
  if orca_reviews_labels_of_controls; then
    keys "$1"
    wait_until 5 spoken_more_than "$heard"
    return
  fi
  xdo keydown "$1"
  wait_until 5 spoken_more_than "$heard"
  xdo keyup "$1"
}
ORCA_DIR=$(dirname "$(command -v orca)")/../lib/python3/dist-packages/orca
orca_reviews_labels_of_controls() { ! grep -q 'get_is_label_for' "$ORCA_DIR/flat_review.py" 2>/dev/null; }
review_window() {
  local from presses walks=0 key=$1
  shift
  mark_speech
  from=$LOG_MARK
  while ! said_all "$@" && [ "$walks" -lt 3 ]; do
    review_key KP_Up
    presses=0
    while ! said_all "$@" && [ "$presses" -lt 8 ]; do
      review_key "$key"
      presses=$((presses + 1))
    done
    walks=$((walks + 1))
  done
  said_all "$@" ||
    x_session_fail "flat review did not read all of '$*'; it read: $(spoken | sed "s/.*/[&]/" | tr '\n' ' ')"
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

# What each edition says and is driven with. The result field is named apart
# from the button that fills it; the fields by the labels under them.
declare -A EN_SAYS=(
  [pick]=''                                [window]="Orvalen. Ver. $ORVALEN_VERSION frame."
  [greeting]="Orvalen! Ver. $ORVALEN_VERSION, Travimex." [ok]=Return [month_label]=Month [logo]='Travimex logo'
  [day]='Day text.' [month]='Month text.' [year]='Year text.'
  [button]='Result push button.' [field]='Weekday text.'
  [friday]='Friday.' [wrong]='Wrong date.' [compute]=alt+r [about]=alt+a
  [about_title]='alert About.'
  [about_text]="Orvalen Version $ORVALEN_VERSION °Travimex° Mila Dragneva - Fn: 1742."
  [close]='Close push button.' [empty]='Error.'
)
declare -A BG_SAYS=(
  [pick]='Bulgarian.'                      [window]="Orvalen. Версия $ORVALEN_VERSION frame."
  [greeting]="Orvalen! Версия $ORVALEN_VERSION, Travimex." [ok]=space [month_label]='Месец' [logo]='Логото на Travimex'
  [day]='Ден text.' [month]='Месец text.' [year]='Година text.'
  [button]='Резултат push button.' [field]='Ден от седмицата text.'
  [friday]='Петък.' [wrong]='Грешна дата.' [compute]=alt+Cyrillic_er [about]=alt+a
  # The maker's name is this window's title, so it is not said twice.
  [about_title]='alert °Travimex°'
  [about_text]="Orvalen Версия $ORVALEN_VERSION Мила Драгнева - Фн: 1742."
  [close]='Затвори push button.' [empty]='Грешка.'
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
  pass "$edition: the shortcut answers for the date as it stood at the key press"
}

# scenario EDITION: one session of that edition, by keyboard alone (but for
# one press of the compute button with the mouse), ending with the exit
# button in English and with an empty field in Bulgarian.
scenario() {
  local edition=$1 window
  local -n says=$([ "$edition" = en ] && echo EN_SAYS || echo BG_SAYS)
  local -n place=$([ "$edition" = en ] && echo EN || echo BG)

  mark_speech
  program_start "$PROGRAM"
  wait_said '°Travimex° frame.'
  wait_said 'Choose Language panel.'
  # Orca 43 says the choice and its state apart, Orca 48 together.
  wait_said_either 'selected radio button' 'English selected radio button'
  if [ "$edition" = bg ]; then
    say_keys Down
    wait_said_either "${says[pick]}" "${says[pick]%.} selected radio button"
  fi
  say_keys Tab
  wait_said 'OK push button.'
  # Enter presses the focused button as Space does.
  say_keys "${says[ok]}"
  wait_said 'alert orvalen.'
  wait_said "${says[greeting]}"
  pass "$edition: the language window's frame, choices and OK button (${says[ok]}), then the greeting as an alert"

  say_keys space
  wait_said "${says[window]}"
  wait_said "${says[day]}"
  window=$(wait_window "$([ "$edition" = en ] && echo "$ENGLISH" || echo "$BULGARIAN")") || exit 1
  type_text 15
  say_keys Tab
  wait_said "${says[month]}"
  type_text 3
  say_keys Tab
  wait_said "${says[year]}"
  type_text 1985
  pass "$edition: the weekday window and each field by its label as Tab reaches it"

  # Every text of the window by review: the labels under the fields, the
  # maker's label, the gauge.
  if orca_reviews_labels_of_controls; then
    review_window KP_Prior "${says[month_label]}" '°Travimex°' 'progress bar'
  else
    review_window KP_Prior '°Travimex°' 'progress bar'
  fi
  pass "$edition: flat review reads the labels, the maker's label and the gauge"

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
  wait_said "${says[button]}"
  pass "$edition: the weekday is said after the shortcut (twice for two presses), a click and the button by keyboard"

  # Back to the year field, whose text is read whole; year 0 never was.
  say_keys shift+Tab
  wait_said "${says[year]}"
  wait_said_selected 1985
  # In the language of the window, so a voice for it can be chosen.
  # Orca 43 and 48 log "voice requested with language='en'", Orca 51 "voice
  # requested for [text: 'Year' ...] language='en'".
  logged | grep -qaE "voice requested (with|for \[text: '[^']*' [^]]*\]) language='$edition'" ||
    x_session_fail "Orca was not told that the year field's text is in '$edition'"
  type_text 0
  say_keys "${says[compute]}"
  wait_said "${says[wrong]}"
  pass "$edition: the year field read back whole in the window's language, and a wrong date said"

  # A field that is no number: the error box is read as it opens.
  say_keys shift+Tab shift+Tab
  wait_said "${says[day]}"
  type_text 1a
  say_keys "${says[compute]}"
  wait_said 'alert orvalen.'
  wait_said "'1a' is not a valid integer value."
  say_keys Return
  wait_said "${says[window]}"
  pass "$edition: the conversion error box is read as it opens"

  # The About window reads its lines out as it opens.
  say_keys "${says[about]}"
  wait_said "${says[about_title]}"
  wait_said "${says[about_text]}"
  wait_said "${says[close]}"
  # Its logo by name, when reviewed.
  review_window KP_Home "${says[logo]}"
  say_keys space
  wait_said "${says[window]}"
  pass "$edition: the About window reads out name, version, maker and credit line; review finds its logo"

  if [ "$edition" = en ]; then
    say_keys alt+e
    program_wait_exit 20
    [ "$PROGRAM_STATUS" -eq 0 ] || x_session_fail "the exit button: status $PROGRAM_STATUS, expected 0"
    pass "$edition: Alt+E ends the program with status 0"
  else
    # A click in the day field empties every field: the compute button then
    # finds them empty, and its box is read before the program ends.
    click "$window" ${place[day]}
    say_keys "${says[compute]}"
    wait_said 'alert orvalen.'
    wait_said "${says[empty]}"
    say_keys Return
    program_wait_exit 20
    [ "$PROGRAM_STATUS" -eq 1 ] || x_session_fail "an empty field: status $PROGRAM_STATUS, expected 1"
    pass "$edition: the empty-field box is read, then the program ends with status 1"
  fi
}

# Orca 48 and 51 mark the objects of a program that has ended as dead, by
# the address of their own proxy for each; a program started again may get
# proxies at the same addresses, whose events Orca then drops ("Ignoring
# defunct object"). They forget those marks once a minute (Orca 48:
# "Clearing local cache"; Orca 51: its known-dead cache among those
# invalidated): on such an Orca the second edition starts after that.
orca_forgot_the_dead() {
  logged | grep -qaE 'AXObject: Clearing local cache|Invalidating caches .*AXObject\.known-dead'
}
wait_for_orca_to_forget_ended_programs() {
  grep -qa 'KNOWN_DEAD' "$ORCA_DIR/ax_object.py" 2>/dev/null ||
    return 0
  mark_speech
  wait_until 70 orca_forgot_the_dead && return
  # Orca 51 names in that line only the caches it empties; with nothing
  # marked dead it may not name that one, and its timer has cleared it
  # within the 70 s all the same (DEFAULT_CLEAR_INTERVAL_SECONDS = 60).
  grep -qa 'DEFAULT_CLEAR_INTERVAL_SECONDS = 60' "$ORCA_DIR/ax_cache_manager.py" 2>/dev/null ||
    x_session_fail "Orca did not clear its cache within 70 s"
}

x_session_start
screen_reader_start
scenario en
wait_for_orca_to_forget_ended_programs
scenario bg
# The gauge fills as the fields are typed in; a screen reader told of each
# step would say "10 percent." and the like between the user's words.
percentages=$(unasked_speech | grep -i 'percent')
[ -z "$percentages" ] || x_session_fail "Orca spoke percentages unasked: $(tr '\n' ' ' <<<"$percentages")"
pass "no percentage spoken unasked in either edition"
printf '%d checks passed\n' "$passed"
