// weekday-stream-reference: the least a streaming weekday tool has to do, as
// the yardstick for orvalen-weekday's batch mode. Reads "DAY MONTH YEAR" lines
// from standard input in blocks, converts with std::from_chars, asks
// std::chrono for the weekday and collects the English names in one output
// buffer. Years 1..9999 only (what std::chrono and GNU date agree on); no
// error reporting, a line it cannot read gets an empty line.

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kBlock = 64 * 1024;
constexpr std::string_view kNames[] = {"Sunday\n",   "Monday\n", "Tuesday\n", "Wednesday\n",
                                       "Thursday\n", "Friday\n", "Saturday\n"};
constexpr std::string_view kWrongDate = "Wrong date\n";

class Output {
public:
    Output() : m_buffer(4 * kBlock) {}
    ~Output() { flush(); }

    void put(std::string_view text)
    {
        if (m_buffer.size() - m_used < text.size())
            flush();
        std::memcpy(m_buffer.data() + m_used, text.data(), text.size());
        m_used += text.size();
    }

    void flush()
    {
        for (std::size_t done = 0; done < m_used;) {
            const ssize_t written = ::write(1, m_buffer.data() + done, m_used - done);
            if (written <= 0)
                _exit(1);
            done += static_cast<std::size_t>(written);
        }
        m_used = 0;
    }

private:
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
};

const char* SkipBlanks(const char* p, const char* end) noexcept
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    return p;
}

std::string_view Answer(const char* p, const char* end) noexcept
{
    int values[3];
    for (int& value : values) {
        p = SkipBlanks(p, end);
        const auto [next, error] = std::from_chars(p, end, value);
        if (error != std::errc())
            return "\n";
        p = next;
    }
    if (SkipBlanks(p, end) != end)
        return "\n";
    using namespace std::chrono;
    const year_month_day date{year{values[2]}, month{static_cast<unsigned>(values[1])},
                              day{static_cast<unsigned>(values[0])}};
    if (!date.ok())
        return kWrongDate;
    return kNames[weekday{sys_days{date}}.c_encoding()];
}

} // namespace

int main()
{
    Output output;
    std::vector<char> input(kBlock);
    std::size_t held = 0;
    for (;;) {
        const ssize_t got = ::read(0, input.data() + held, input.size() - held);
        if (got < 0)
            return 1;
        const std::size_t filled = held + static_cast<std::size_t>(got);
        const char* start = input.data();
        const char* const end = input.data() + filled;
        while (const void* found = std::memchr(start, '\n', static_cast<std::size_t>(end - start))) {
            const char* const newline = static_cast<const char*>(found);
            output.put(Answer(start, newline));
            start = newline + 1;
        }
        held = static_cast<std::size_t>(end - start);
        if (got == 0) {
            if (held > 0)
                output.put(Answer(start, end));
            return 0;
        }
        std::memmove(input.data(), start, held);
        if (held == input.size())
            input.resize(input.size() * 2);
    }
}
