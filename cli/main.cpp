// orvalen-weekday: the weekday computation for scripts and terminals.

#include "cli/arguments/CompanionCommandLine.h"
#include "cli/arguments/ProgramArguments.h"
#include "cli/batch/BatchLoop.h"
#include "cli/io/Diagnostics.h"
#include "cli/io/RawIo.h"
#include "cli/io/StandardOutput.h"
#include "cli/io/TerminalSafe.h"
#include "cli/locale/LocaleLanguage.h"
#include "engine/CalendarReform.h"
#include "engine/ExitStatus.h"
#include "texts/IntegerText.h"
#include "texts/Version.h"

#include <array>
#include <cstdint>
#include <string>

namespace {

using namespace orvalen;
using namespace orvalen::cli;

int AnswerOneDate(const std::array<std::string_view, 3>& fields, const CalendarReform& reform, Language language,
                  StandardOutput& output)
{
    std::array<std::int32_t, 3> values{};
    for (std::size_t k = 0; k < values.size(); ++k) {
        // An empty field has no integer in it, like any other text that fails.
        const auto value = TryParseInteger(fields[k]);
        if (!value) {
            ReportError(InvalidIntegerMessage(TerminalSafe(fields[k])));
            return kExitFailed;
        }
        values[k] = *value;
    }
    const Weekday weekday = reform.weekdayOf(values[0], values[1], values[2]);
    std::string line(DayName(language, weekday.code, weekday.order));
    line += '\n';
    return output.write(line) ? kExitDone : kExitFailed;
}

int RunAction(const CompanionCommandLine& commandLine, StandardOutput& output)
{
    const auto language = [&commandLine] { return commandLine.language.value_or(LanguageFromLocale()); };
    switch (commandLine.action) {
    case Action::Help:
        output.write(HelpText());
        return kExitDone;
    case Action::Version:
        output.write("orvalen-weekday " ORVALEN_VERSION "\n");
        return kExitDone;
    case Action::UsageError:
        ReportError(commandLine.problem);
        static_cast<void>(WriteAll(Stream::Error, UsageLine()));
        return kExitUsage;
    case Action::OneDate:
        return AnswerOneDate(commandLine.fields, commandLine.reform, language(), output);
    case Action::Batch:
        return RunBatch(commandLine.reform, language(), output);
    }
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
    UseDefaultPipeSignal();
    UseBinaryStreams();
    StandardOutput output;
    // The parsed command line keeps views into the words.
    const ProgramArguments arguments(argc, argv);
    const int status = RunAction(ParseCommandLine(arguments.count(), arguments.values()), output);
    // Help and version are output like any other: a failure to deliver them
    // is reported and fails the run.
    return output.close(status);
}
