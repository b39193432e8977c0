#include "cli/batch/BatchLoop.h"

#include "cli/batch/DateLine.h"
#include "cli/io/Diagnostics.h"
#include "cli/io/RawIo.h"
#include "cli/io/TerminalSafe.h"
#include "engine/ExitStatus.h"
#include "texts/IntegerText.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace orvalen::cli {
namespace {

constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::size_t kOutputCapacity = 256 * 1024;
// A line not yet ended is kept whole, so it must leave room for a read.
static_assert(kMaxLineBytes < kReadBlock);

constexpr std::string_view kFieldCountMessage = "expected DAY MONTH YEAR";
constexpr std::string_view kTooLongMessage = "line too long";

// One output line, at the front of a zero-padded slot of at least kSlotSize
// bytes, so that copying a short answer is one fixed-size move rather than a
// library call with a length.
struct Answer {
    static constexpr std::size_t kSlotSize = 32;
    const char* slot = nullptr;
    std::size_t length = 0;  // the name and its newline
};

// Looks every name up once rather than per line.
class AnswerTable {
public:
    explicit AnswerTable(Language language)
    {
        for (WeekdayCode code = 1; code <= 8; ++code) {
            store(DayNameEntry(code, DayOrder::Forward), DayName(language, code, DayOrder::Forward));
            store(DayNameEntry(code, DayOrder::Backward), DayName(language, code, DayOrder::Backward));
        }
        store(kUnreadable, {});
    }

    Answer answerFor(Weekday weekday) const noexcept { return m_answers[DayNameEntry(weekday.code, weekday.order)]; }
    Answer unreadable() const noexcept { return m_answers[kUnreadable]; }

private:
    // Unreadable lines get the slot the day names' table leaves unused.
    static constexpr std::size_t kUnreadable = 0;

    void store(std::size_t index, std::string_view name)
    {
        std::string& slot = m_slots[index];
        slot.assign(name);
        slot += '\n';
        const std::size_t length = slot.size();
        if (slot.size() < Answer::kSlotSize)
            slot.resize(Answer::kSlotSize, '\0');
        m_answers[index] = {slot.data(), length};
    }

    std::array<std::string, kDayNameEntries> m_slots;
    std::array<Answer, kDayNameEntries> m_answers;
};

class BatchAnswerer {
public:
    BatchAnswerer(const CalendarReform& reform, Language language, StandardOutput& output)
        : m_reform(reform), m_answerTable(language), m_standardOutput(output)
    {
        m_outputBuffer.resize(kOutputCapacity);
    }

    int run()
    {
        std::vector<char> input(kReadBlock);
        std::size_t held = 0;   // bytes of a line not yet answered, at the front of input
        bool skipping = false;  // inside a line already answered as too long

        for (;;) {
            const ReadResult got = ReadInput(input.data() + held, input.size() - held);
            if (got.error != 0) {
                holdNote("read error: " + SystemErrorText(got.error));
                break;
            }
            if (got.count == 0) {
                // A last line without a newline still gets its answer.
                if (held > 0)
                    answerLine({input.data(), held});
                break;
            }
            std::string_view text(input.data(), held + got.count);
            if (skipping)
                skipping = !skipPastNewline(text);
            const std::size_t consumed = answerCompleteLines(text);
            held = text.size() - consumed;
            if (held > kMaxLineBytes) {
                // Answered now, so the line's place in the output is kept
                // however much more of it is still to come.
                ++m_lineNumber;
                answerUnreadable(kTooLongMessage);
                held = 0;
                skipping = true;
            }
            std::memmove(input.data(), text.data() + consumed, held);
            // Flushing after every read keeps a terminal session answered line by line,
            // while a pipe still hands over big blocks.
            if (!flush())
                return kExitFailed;
        }
        return flush() && !m_failed ? kExitDone : kExitFailed;
    }

private:
    // Drops text up to and including its first newline. False when there is none.
    static bool skipPastNewline(std::string_view& text) noexcept
    {
        const void* const newline = std::memchr(text.data(), '\n', text.size());
        if (newline == nullptr) {
            text.remove_prefix(text.size());
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(static_cast<const char*>(newline) - text.data()) + 1);
        return true;
    }

    std::size_t answerCompleteLines(std::string_view text)
    {
        std::size_t start = 0;
        while (start < text.size()) {
            const void* newline = std::memchr(text.data() + start, '\n', text.size() - start);
            if (newline == nullptr)
                break;
            const auto end = static_cast<std::size_t>(static_cast<const char*>(newline) - text.data());
            answerLine(text.substr(start, end - start));
            start = end + 1;
        }
        return start;
    }

    void answerLine(std::string_view line)
    {
        ++m_lineNumber;
        if (line.size() > kMaxLineBytes) [[unlikely]] {
            answerUnreadable(kTooLongMessage);
            return;
        }
        const DateLine date = ReadDateLine(line);
        switch (date.outcome) {
        case DateLine::Outcome::Date:
            appendAnswer(m_answerTable.answerFor(m_reform.weekdayOf(date.values[0], date.values[1], date.values[2])));
            break;
        case DateLine::Outcome::WrongFieldCount:
            answerUnreadable(kFieldCountMessage);
            break;
        case DateLine::Outcome::NotAnInteger:
            answerUnreadable(InvalidIntegerMessage(TerminalSafe(date.badField)));
            break;
        }
    }

    void answerUnreadable(std::string_view message)
    {
        holdNote("line " + std::to_string(m_lineNumber) + ": " + std::string(message));
        appendAnswer(m_answerTable.unreadable());
    }

    // Held back until the output before it has been written, so a terminal
    // shows each note after the answers to the lines above it.
    void holdNote(std::string_view message)
    {
        m_failed = true;
        m_heldNotes += kMessagePrefix;
        m_heldNotes += message;
        m_heldNotes += '\n';
    }

    void appendAnswer(Answer answer)
    {
        if (m_outputBuffer.size() - m_outputUsed < Answer::kSlotSize + answer.length)
            writeHeldOutput();
        char* const end = m_outputBuffer.data() + m_outputUsed;
        if (answer.length <= Answer::kSlotSize)
            std::memcpy(end, answer.slot, Answer::kSlotSize);
        else
            std::memcpy(end, answer.slot, answer.length);
        m_outputUsed += answer.length;
    }

    void writeHeldOutput()
    {
        m_standardOutput.write({m_outputBuffer.data(), m_outputUsed});
        m_outputUsed = 0;
    }

    // False once standard output has failed: there is no point reading on.
    bool flush()
    {
        writeHeldOutput();
        if (!m_heldNotes.empty()) {
            static_cast<void>(WriteAll(Stream::Error, m_heldNotes));
            m_heldNotes.clear();
        }
        return !m_standardOutput.failed();
    }

    CalendarReform m_reform;
    AnswerTable m_answerTable;
    StandardOutput& m_standardOutput;
    std::vector<char> m_outputBuffer;
    std::size_t m_outputUsed = 0;
    std::string m_heldNotes;
    std::uint64_t m_lineNumber = 0;
    bool m_failed = false;
};

} // namespace

int RunBatch(const CalendarReform& reform, Language language, StandardOutput& output)
{
    return BatchAnswerer(reform, language, output).run();
}

} // namespace orvalen::cli
