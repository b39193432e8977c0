#pragma once
#include <QAccessible>
#include <QString>

namespace orvalen::platform {

// A piece of a text as assistive technology asks for it: the character,
// word, sentence, line or paragraph at, before or after an offset, with the
// offsets it spans ([start, end), in UTF-16 units).
struct TextPiece {
    QString text;
    int start = 0;
    int end = 0;

    friend bool operator==(const TextPiece&, const TextPiece&) = default;
};

// Qt's QAccessibleTextInterface (6.4 and 6.8 alike) answers these questions by
// walking a QTextBoundaryFinder until it meets a boundary, and never stops
// once the finder has run off the end of the text (a word at the end of "$9",
// of "Friday", of " "...): the program freezes with the screen reader waiting
// on it. These walk each text once, from its start, and always end.
//
// The pieces run from one boundary to the next: graphemes for characters,
// starts of words and of sentences (a word keeps the spaces after it, as
// AT-SPI's "word start" boundary has it), ends of lines for lines and
// paragraphs (a line keeps its line break). At the very end of the text the
// piece is the last one (the word just typed), or nothing for a character.
// -1 stands for the end of the text. Offsets outside the text give an empty
// piece at the end of the text; so does a piece asked for before the first
// or after the last.
TextPiece TextAtOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextPiece TextBeforeOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextPiece TextAfterOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

// A piece as QAccessibleTextInterface answers it: its text, its offsets
// through the two pointers.
QString AnswerPiece(const TextPiece& piece, int* startOffset, int* endOffset);

} // namespace orvalen::platform
