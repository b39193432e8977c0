/*
 * Reads standard input in blocks, cuts them into lines and copies one prebuilt answer line per
 * input line into an output buffer. BatchAnswerer::Run repeats a read, the answering of the
 * complete lines and a flush, carrying an unfinished line over to the next read. Messages about
 * unreadable lines gather separately and go out after the answers of the same flush. Two flags
 * decide the exit status: failed_ for an unreadable line or failed read, outputOk_ for a failed
 * write.
 */
#include "BatchLoop.h"

#include "DateLine.h"
#include "IntegerText.h"
#include "RawIo.h"
#include "Weekday.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace orvalen::cli {
namespace {

constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::size_t kOutputCapacity = 256 * 1024;

constexpr std::string_view kFieldCountMessage = "expected DAY MONTH YEAR";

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
            Store(Index(code, DayOrder::Forward), DayName(language, code, DayOrder::Forward));
            Store(Index(code, DayOrder::Backward), DayName(language, code, DayOrder::Backward));
        }
        // An empty name leaves just the newline, so an unreadable line is answered with a blank
        // one.
        Store(kUnreadable, {});
    }

    Answer operator()(Weekday weekday) const noexcept { return answers_[Index(weekday.code, weekday.order)]; }
    Answer Unreadable() const noexcept { return answers_[kUnreadable]; }

private:
    static constexpr std::size_t kUnreadable = 0;

    // Index 0 is kept for unreadable lines, 1 to 8 hold the forward names and 9 to 16 the backward
    // ones: code 3 gives 3 or 11. Codes must stay within 1 to 8.
    static constexpr std::size_t Index(WeekdayCode code, DayOrder order) noexcept
    {
        return static_cast<std::size_t>(code) + (order == DayOrder::Backward ? 8 : 0);
    }

    void Store(std::size_t index, std::string_view name)
    {
        std::string& slot = slots_[index];
        slot.assign(name);
        slot += '\n';
        const std::size_t length = slot.size();
        if (slot.size() < Answer::kSlotSize)
            slot.resize(Answer::kSlotSize, '\0');
        // The pointer is taken after the last resize, which may move the bytes, so a slot must not
        // change once stored. The length leaves the padding out.
        answers_[index] = {slot.data(), length};
    }

    std::array<std::string, 17> slots_;
    std::array<Answer, 17> answers_;
};

class BatchAnswerer {
public:
    explicit BatchAnswerer(Language language) : answers_(language) { output_.resize(kOutputCapacity); }

    int Run()
    {
        std::vector<char> input(kReadBlock);
        std::size_t held = 0;  // bytes of a line not yet answered, at the front of input

        for (;;) {
            // Growing comes before the read, because a read with no room left would return 0 and
            // pass for end of input.
            if (held == input.size())
                input.resize(input.size() * 2);  // one line longer than the block: rare, so grow
            const long got = ReadInput(input.data() + held, input.size() - held);
            if (got < 0) {
                errors_ += "cannot read standard input\n";
                failed_ = true;
                break;
            }
            if (got == 0) {
                // A last line without a newline still gets its answer.
                if (held > 0)
                    AnswerLine({input.data(), held});
                break;
            }
            // If 9 bytes hold a 5-character line, its newline and 3 more characters, consumed is 6
            // and the last 3 move to the front. Source and target may overlap, hence memmove.
            const std::size_t filled = held + static_cast<std::size_t>(got);
            const std::size_t consumed = AnswerCompleteLines({input.data(), filled});
            held = filled - consumed;
            std::memmove(input.data(), input.data() + consumed, held);
            // Flushing after every read keeps a terminal session answered line by line,
            // while a pipe still hands over big blocks.
            if (!Flush())
                return 1;
        }
        return Flush() && !failed_ ? 0 : 1;
    }

private:
    // Returns the offset just past the last newline, or 0 if there is none.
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
        const DateLine date = ReadDateLine(line);
        switch (date.outcome) {
        case DateLine::Outcome::Date:
            Emit(answers_(ComputeWeekday(date.values[0], date.values[1], date.values[2])));
            break;
        case DateLine::Outcome::WrongFieldCount:
            Fail(kFieldCountMessage);
            break;
        case DateLine::Outcome::NotAnInteger:
            Fail(InvalidIntegerMessage(date.badField));
            break;
        }
    }

    void Fail(std::string_view message)
    {
        failed_ = true;
        errors_ += "line ";
        errors_ += std::to_string(lineNumber_);
        errors_ += ": ";
        errors_ += message;
        errors_ += '\n';
        Emit(answers_.Unreadable());
    }

    void Emit(Answer answer)
    {
        // The copy below moves 32 bytes even for a 7-byte answer, so room for a whole slot must be
        // left. The used count grows by only 7, so the next answer overwrites the padding and a
        // write leaves it out.
        if (output_.size() - outputUsed_ < Answer::kSlotSize + answer.length)
            outputOk_ = WriteOutput() && outputOk_;
        char* const end = output_.data() + outputUsed_;
        if (answer.length <= Answer::kSlotSize)
            std::memcpy(end, answer.slot, Answer::kSlotSize);
        else
            std::memcpy(end, answer.slot, answer.length);
        outputUsed_ += answer.length;
    }

    bool WriteOutput()
    {
        const bool ok = WriteAll(Stream::Out, {output_.data(), outputUsed_});
        // Reset even after a failed write, so that Emit has room again.
        outputUsed_ = 0;
        return ok;
    }

    bool Flush()
    {
        // The write stands first so that it runs even after an earlier failure, while the flag,
        // once false, stays false.
        outputOk_ = WriteOutput() && outputOk_;
        if (!errors_.empty()) {
            WriteAll(Stream::Err, errors_);
            errors_.clear();
        }
        if (!outputOk_)
            WriteAll(Stream::Err, "cannot write standard output\n");
        return outputOk_;
    }

    AnswerTable answers_;
    std::vector<char> output_;
    std::size_t outputUsed_ = 0;
    bool outputOk_ = true;
    std::string errors_;
    std::uint64_t lineNumber_ = 0;
    bool failed_ = false;
};

} // namespace

int RunBatch(Language language)
{
    return BatchAnswerer(language).Run();
}

} // namespace orvalen::cli
