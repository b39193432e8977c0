/*
 * Cuts a text into consecutive pieces and picks the one at, before or after an offset. A query
 * turns -1 into the text's length, has PieceStarts list the boundaries, lets PieceIndex find the
 * piece holding the offset, and copies that piece or its neighbour out with Piece. The list is
 * built afresh for each query, so no state is shared between calls. Where no piece fits, the
 * answer is NothingAtEnd.
 */
#include "platform/accessibility/TextPieces.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>
#include <vector>

namespace orvalen::platform {
namespace {

bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Every offset where a piece begins, in order, with 0 and the text's end.
std::vector<int> PieceStarts(const QString& text, QAccessible::TextBoundaryType boundary)
{
    const int length = int(text.size());
    std::vector<int> starts{0};
    const auto add = [&](int offset) {
        // Keeps the starts strictly rising and leaves the end to the push after the switch: "a\n"
        // gives {0, 2}, with no empty piece after the break.
        if (offset > starts.back() && offset < length)
            starts.push_back(offset);
    };
    switch (boundary) {
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        for (int i = 0; i < length; ++i) {
            // "\r\n" is one break.
            if (IsLineBreak(text[i]) && !(text[i] == u'\r' && i + 1 < length && text[i + 1] == u'\n'))
                add(i + 1);
        }
        break;
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        const auto type = boundary == QAccessible::CharBoundary ? QTextBoundaryFinder::Grapheme
            : boundary == QAccessible::WordBoundary             ? QTextBoundaryFinder::Word
                                                                : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(type, text);
        // Each step moves forward or gives -1, and there are no more
        // boundaries than offsets: the count only guards against a finder
        // that broke that promise.
        for (int steps = 0, offset = finder.toNextBoundary(); offset > 0 && offset < length && steps <= length;
             offset = finder.toNextBoundary(), ++steps) {
            // The word finder stops at the ends of words too. In "ab cd" it stops at 2 and 3, and
            // only 3 starts a word, so the pieces are "ab " and "cd".
            if (type != QTextBoundaryFinder::Word || finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem))
                add(offset);
        }
        break;
    }
    case QAccessible::NoBoundary:
        break;
    }
    // An empty text ends up as {0, 0}, which PieceIndex recognises by its last entry being 0.
    starts.push_back(length);
    return starts;
}

// The index in `starts` of the piece holding the offset; the last piece
// for the text's end, nothing for an empty text or an offset outside it.
std::optional<std::size_t> PieceIndex(const std::vector<int>& starts, int offset)
{
    const int length = starts.back();
    if (length == 0 || offset < 0 || offset > length)
        return std::nullopt;
    // The closing entry is left out of the search, so the text's end falls to the last piece: with
    // {0, 3, 5}, offset 2 gives index 0, while 3 and 5 both give 1.
    const auto after = std::upper_bound(starts.begin(), starts.end() - 1, offset);
    return std::size_t(after - starts.begin()) - 1;
}

TextPiece Piece(const QString& text, const std::vector<int>& starts, std::size_t index)
{
    const int start = starts[index];
    const int end = starts[index + 1];
    return {text.mid(start, end - start), start, end};
}

TextPiece NothingAtEnd(const QString& text)
{
    return {QString(), int(text.size()), int(text.size())};
}

int Resolved(const QString& text, int offset)
{
    return offset == -1 ? int(text.size()) : offset;
}

} // namespace

TextPiece TextAtOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    offset = Resolved(text, offset);
    if (boundary == QAccessible::CharBoundary && offset == text.size())
        return NothingAtEnd(text);
    const std::vector<int> starts = PieceStarts(text, boundary);
    const std::optional<std::size_t> index = PieceIndex(starts, offset);
    return index ? Piece(text, starts, *index) : NothingAtEnd(text);
}

TextPiece TextBeforeOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    offset = Resolved(text, offset);
    const std::vector<int> starts = PieceStarts(text, boundary);
    // Before the end's empty character stands the last character.
    if (boundary == QAccessible::CharBoundary && offset == text.size() && offset > 0)
        return Piece(text, starts, starts.size() - 2);
    const std::optional<std::size_t> index = PieceIndex(starts, offset);
    // The index is unsigned, so 0 must be turned away before 1 is subtracted.
    if (!index || *index == 0)
        return NothingAtEnd(text);
    return Piece(text, starts, *index - 1);
}

TextPiece TextAfterOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    offset = Resolved(text, offset);
    const std::vector<int> starts = PieceStarts(text, boundary);
    const std::optional<std::size_t> index = PieceIndex(starts, offset);
    // There is one more entry than there are pieces, so the last piece has index size - 2: with
    // {0, 3, 5}, index 1 has nothing after it.
    if (!index || *index + 2 >= starts.size())
        return NothingAtEnd(text);
    return Piece(text, starts, *index + 1);
}

QString AnswerPiece(const TextPiece& piece, int* startOffset, int* endOffset)
{
    *startOffset = piece.start;
    *endOffset = piece.end;
    return piece.text;
}

} // namespace orvalen::platform
