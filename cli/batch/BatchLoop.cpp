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
            Store(DayNameEntry(code, DayOrder::Forward), DayName(language, code, DayOrder::Forward));
            Store(DayNameEntry(code, DayOrder::Backward), DayName(language, code, DayOrder::Backward));
        }
        Store(kUnreadable, {});
    }

    Answer operator()(Weekday weekday) const noexcept { return answers_[DayNameEntry(weekday.code, weekday.order)]; }
    Answer Unreadable() const noexcept { return answers_[kUnreadable]; }

private:
    // Unreadable lines get the slot the day names' table leaves unused.
    static constexpr std::size_t kUnreadable = 0;

    void Store(std::size_t index, std::string_view name)
    {
        std::string& slot = slots_[index];
        slot.assign(name);
        slot += '\n';
        const std::size_t length = slot.size();
        if (slot.size() < Answer::kSlotSize)
            slot.resize(Answer::kSlotSize, '\0');
        answers_[index] = {slot.data(), length};
    }

    std::array<std::string, kDayNameEntries> slots_;
    std::array<Answer, kDayNameEntries> answers_;
};

class BatchAnswerer {
public:
    BatchAnswerer(const CalendarReform& reform, Language language, StandardOutput& output)
        : reform_(reform), answers_(language), stdout_(output)
    {
        output_.resize(kOutputCapacity);
    }

    int Run()
    {
        std::vector<char> input(kReadBlock);
        std::size_t held = 0;   // bytes of a line not yet answered, at the front of input
        bool skipping = false;  // inside a line already answered as too long

        for (;;) {
            const ReadResult got = ReadInput(input.data() + held, input.size() - held);
            if (got.error != 0) {
                NoteError("read error: " + SystemErrorText(got.error));
                break;
            }
            if (got.count == 0) {
                // A last line without a newline still gets its answer.
                if (held > 0)
                    AnswerLine({input.data(), held});
                break;
            }
            std::string_view text(input.data(), held + got.count);
            if (skipping)
                skipping = !SkipPastNewline(text);
            const std::size_t consumed = AnswerCompleteLines(text);
            held = text.size() - consumed;
            if (held > kMaxLineBytes) {
                // Answered now, so the line's place in the output is kept
                // however much more of it is still to come.
                ++lineNumber_;
                Fail(kTooLongMessage);
                held = 0;
                skipping = true;
            }
            std::memmove(input.data(), text.data() + consumed, held);
            // Flushing after every read keeps a terminal session answered line by line,
            // while a pipe still hands over big blocks.
            if (!Flush())
                return kExitFailed;
        }
        return Flush() && !failed_ ? kExitDone : kExitFailed;
    }

private:
    // Drops text up to and including its first newline. False when there is none.
    static bool SkipPastNewline(std::string_view& text) noexcept
    {
        const void* const newline = std::memchr(text.data(), '\n', text.size());
        if (newline == nullptr) {
            text.remove_prefix(text.size());
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(static_cast<const char*>(newline) - text.data()) + 1);
        return true;
    }

    std::size_t AnswerCompleteLines(std::string_view text)
    {
        std::size_t start = 0;
        while (start < text.size()) {
            const void* newline = std::memchr(text.data() + start, '\n', text.size() - start);
            if (newline == nullptr)
                break;
            const auto end = static_cast<std::size_t>(static_cast<const char*>(newline) - text.data());
            AnswerLine(text.substr(start, end - start));
            start = end + 1;
        }
        return start;
    }

    void AnswerLine(std::string_view line)
    {
        ++lineNumber_;
        if (line.size() > kMaxLineBytes) [[unlikely]] {
            Fail(kTooLongMessage);
            return;
        }
        const DateLine date = ReadDateLine(line);
        switch (date.outcome) {
        case DateLine::Outcome::Date:
            Emit(answers_(reform_.WeekdayOf(date.values[0], date.values[1], date.values[2])));
            break;
        case DateLine::Outcome::WrongFieldCount:
            Fail(kFieldCountMessage);
            break;
        case DateLine::Outcome::NotAnInteger:
            Fail(InvalidIntegerMessage(TerminalSafe(date.badField)));
            break;
        }
    }

    void Fail(std::string_view message)
    {
        NoteError("line " + std::to_string(lineNumber_) + ": " + std::string(message));
        Emit(answers_.Unreadable());
    }

    // Held back until the output before it has been written, so a terminal
    // shows each note after the answers to the lines above it.
    void NoteError(std::string_view message)
    {
        failed_ = true;
        errors_ += kMessagePrefix;
        errors_ += message;
        errors_ += '\n';
    }

    void Emit(Answer answer)
    {
        if (output_.size() - outputUsed_ < Answer::kSlotSize + answer.length)
            WriteOutput();
        char* const end = output_.data() + outputUsed_;
        if (answer.length <= Answer::kSlotSize)
            std::memcpy(end, answer.slot, Answer::kSlotSize);
        else
            std::memcpy(end, answer.slot, answer.length);
        outputUsed_ += answer.length;
    }

    void WriteOutput()
    {
        stdout_.Write({output_.data(), outputUsed_});
        outputUsed_ = 0;
    }

    // False once standard output has failed: there is no point reading on.
    bool Flush()
    {
        WriteOutput();
        if (!errors_.empty()) {
            static_cast<void>(WriteAll(Stream::Err, errors_));
            errors_.clear();
        }
        return !stdout_.Failed();
    }

    CalendarReform reform_;
    AnswerTable answers_;
    StandardOutput& stdout_;
    std::vector<char> output_;
    std::size_t outputUsed_ = 0;
    std::string errors_;
    std::uint64_t lineNumber_ = 0;
    bool failed_ = false;
};

} // namespace

int RunBatch(const CalendarReform& reform, Language language, StandardOutput& output)
{
    return BatchAnswerer(reform, language, output).Run();
}

} // namespace orvalen::cli
