#pragma once
// What the user asked for on the command line.

#include "engine/CalendarReform.h"
#include "texts/LanguageTexts.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvalen::cli {

enum class Action {
    OneDate,   // three date fields were given
    Batch,     // no date fields: dates come from standard input
    Help,
    Version,
    UsageError,
};

struct CompanionCommandLine {
    Action action = Action::Batch;
    std::optional<Language> language;        // set by --lang, which wins over the locale
    CalendarReform reform = CalendarReform::prolepticGregorian();  // set by --reform
    std::array<std::string_view, 3> fields;  // day, month, year, as typed
    std::string problem;                     // set with Action::UsageError
};

// Options may stand anywhere before "--". Negative numbers such as -1 or -$F
// are date fields, not options.
CompanionCommandLine ParseCommandLine(int argc, const char* const* argv);

std::string_view UsageLine() noexcept;
std::string_view HelpText() noexcept;

} // namespace orvalen::cli
