#!/usr/bin/env python3
"""Asks the running program's texts for their pieces through AT-SPI, from
outside, the way screen readers ask: the text at, before and after every
offset (from -2, the caret, to past the end) by every boundary and every
granularity. Each field is first given each text of a table. Every call must
be answered within a few seconds; the offsets answered must lie in the text
and frame the string answered.

    atspi_text_queries.py PID WINDOW-TITLE

Prints one line per object queried and ends with status 0 when every call
was answered and consistent, 1 otherwise."""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TEXTS = ["$9", "9", "-", "x", "15", "ab", "-5", "Friday", " ", "1 2", "$",
         "Петък", "Грешна дата", "ъ", "", "1985", "Wrong date"]

BOUNDARIES = [Atspi.TextBoundaryType.CHAR,
              Atspi.TextBoundaryType.WORD_START, Atspi.TextBoundaryType.WORD_END,
              Atspi.TextBoundaryType.SENTENCE_START, Atspi.TextBoundaryType.SENTENCE_END,
              Atspi.TextBoundaryType.LINE_START, Atspi.TextBoundaryType.LINE_END]
GRANULARITIES = [Atspi.TextGranularity.CHAR, Atspi.TextGranularity.WORD,
                 Atspi.TextGranularity.SENTENCE, Atspi.TextGranularity.LINE,
                 Atspi.TextGranularity.PARAGRAPH]

W, C = Atspi.TextBoundaryType.WORD_START, Atspi.TextBoundaryType.CHAR
# Pieces as a screen reader reads them: the word just typed at the end
# (-1) and at the caret (-2, at the end once a text is set), nothing at the
# end by character but the last character before it, a word with the space
# after it, nothing past the end.
EXPECTED = {
    ("$9", -1, W, "at"): ("9", 1, 2),
    ("$9", -2, W, "at"): ("9", 1, 2),
    ("Friday", 6, C, "at"): ("", 6, 6),
    ("Friday", 6, C, "before"): ("y", 5, 6),
    ("Friday", 9, W, "at"): ("", 6, 6),
    ("1 2", 0, W, "at"): ("1 ", 0, 2),
    ("1 2", 0, W, "after"): ("2", 2, 3),
    ("Грешна дата", 8, W, "at"): ("дата", 7, 11),
    ("Грешна дата", 7, W, "before"): ("Грешна ", 0, 7),
}
KINDS = {"at": Atspi.Text.get_text_at_offset, "before": Atspi.Text.get_text_before_offset,
         "after": Atspi.Text.get_text_after_offset}

# A call not answered in this time has hung the program (or its bridge).
CALL_TIMEOUT_MS = 5000

failures = []
calls = 0


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def timed_out(error):
    return "Timeout" in str(error) or "NoReply" in str(error) or "timed out" in str(error)


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendants(obj):
    yield obj
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is not None:
            yield from descendants(child)


def has_text(obj):
    try:
        return obj.get_text_iface() is not None
    except GLib.Error:
        return False


def check_range(what, text, answer):
    global calls
    calls += 1
    content, start, end = answer.content, answer.start_offset, answer.end_offset
    if not (0 <= start <= end <= len(text)):
        fail(f"{what}: offsets {start}..{end} outside the text {text!r}")
    elif content != text[start:end]:
        fail(f"{what}: {content!r} is not the text {text!r} from {start} to {end}")


def check_expected(name, obj, text):
    for (content, offset, boundary, kind), piece in EXPECTED.items():
        if content != text:
            continue
        answer = KINDS[kind](obj, offset, boundary)
        got = (answer.content, answer.start_offset, answer.end_offset)
        if got != piece:
            fail(f"{name} {text!r} {kind}({offset}, {boundary.value_nick}): {got}, expected {piece}")


def query_all(name, obj):
    """Every query on the object's current text; False once a call hung."""
    text = Atspi.Text.get_text(obj, 0, -1)
    length = Atspi.Text.get_character_count(obj)
    check_expected(name, obj, text)
    if len(text) != length:
        fail(f"{name}: {length} characters counted for the text {text!r}")
    for offset in range(-2, len(text) + 3):
        for boundary in BOUNDARIES:
            for call in (Atspi.Text.get_text_at_offset, Atspi.Text.get_text_before_offset,
                         Atspi.Text.get_text_after_offset):
                what = f"{name} {text!r} {call.__name__}({offset}, {boundary.value_nick})"
                try:
                    check_range(what, text, call(obj, offset, boundary))
                except GLib.Error as error:
                    fail(f"{what}: {error.message}")
                    if timed_out(error):
                        return False
        for granularity in GRANULARITIES:
            what = f"{name} {text!r} get_string_at_offset({offset}, {granularity.value_nick})"
            try:
                check_range(what, text, Atspi.Text.get_string_at_offset(obj, offset, granularity))
            except GLib.Error as error:
                if timed_out(error):
                    fail(f"{what}: {error.message}")
                    return False
                # An error answer is an answer: the bridge may not know the call.
    return True


def main():
    pid, title = int(sys.argv[1]), sys.argv[2]
    Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
    app = application(pid)
    if app is None:
        print(f"FAIL: no application with process {pid} on the accessibility bus")
        return 1
    windows = [w for w in (app.get_child_at_index(i) for i in range(app.get_child_count()))
               if w is not None and w.get_name() == title]
    if not windows:
        print(f"FAIL: no window named {title!r}")
        return 1
    texts = [obj for window in windows for obj in descendants(window) if has_text(obj)]
    if not texts:
        print(f"FAIL: no text in the window {title!r}")
        return 1
    for obj in texts:
        name = f"[{obj.get_role_name()} | {obj.get_name()}]"
        editable = obj.get_editable_text_iface() is not None
        for text in TEXTS if editable else [None]:
            if text is not None:
                Atspi.EditableText.set_text_contents(obj, text)
            if not query_all(name, obj):
                return 1
        print(f"{name}: {'each text of the table' if editable else 'its text'} queried", flush=True)
    print(f"{calls} queries answered")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
