// orvalen-weekday: the weekday computation for scripts and terminals.

#include "BatchLoop.h"
#include "CommandLine.h"
#include "IntegerText.h"
#include "RawIo.h"
#include "Weekday.h"

#include <array>
#include <cstdint>
#include <string>

namespace {

using namespace orvalen;
using namespace orvalen::cli;

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int AnswerOneDate(const CommandLine& commandLine)
{
    std::array<std::int32_t, 3> values{};
    for (std::size_t k = 0; k < values.size(); ++k) {
        // An empty field has no integer in it, like any other text that fails.
        const auto value = TryParseInteger(commandLine.fields[k]);
        if (!value) {
            WriteAll(Stream::Err, InvalidIntegerMessage(commandLine.fields[k]) + "\n");
            return kExitFailed;
        }
        values[k] = *value;
    }
    const Weekday weekday = ComputeWeekday(values[0], values[1], values[2]);
    std::string line(DayName(commandLine.language, weekday.code, weekday.order));
    line += '\n';
    return WriteAll(Stream::Out, line) ? kExitDone : kExitFailed;
}

} // namespace

int main(int argc, char** argv)
{
    UseBinaryStreams();
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    switch (commandLine.action) {
    case Action::Help:
        WriteAll(Stream::Out, HelpText());
        return kExitDone;
    case Action::Version:
        WriteAll(Stream::Out, "orvalen-weekday " ORVALEN_VERSION "\n");
        return kExitDone;
    case Action::UsageError:
        WriteAll(Stream::Err, "orvalen-weekday: " + commandLine.problem + "\n");
        WriteAll(Stream::Err, UsageLine());
        return kExitUsage;
    case Action::OneDate:
        return AnswerOneDate(commandLine);
    case Action::Batch:
        return RunBatch(commandLine.language);
    }
    return kExitUsage;
}
