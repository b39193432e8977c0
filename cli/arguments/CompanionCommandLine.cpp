/*
 * Sorts the words after the program name into options and date fields in one pass from left to
 * right, then lets the number of fields choose between a single date and batch mode. A word that
 * cannot be used ends the pass with a usage error, and a request for help or the version ends it
 * too. The date fields handed back are views of argv's strings, so those must outlive the result.
 */
#include "cli/arguments/CompanionCommandLine.h"

#include "cli/arguments/ReformOption.h"
#include "cli/batch/BatchLoop.h"
#include "cli/io/TerminalSafe.h"

#include <vector>

namespace orvalen::cli {
namespace {

constexpr std::string_view kUsage = "usage: orvalen-weekday [--lang en|bg] [--reform WHEN] [--] [DAY MONTH YEAR]\n";

// The first line repeats kUsage word for word, so a change to the options has to be made in both.
constexpr std::string_view kHelp =
    "usage: orvalen-weekday [--lang en|bg] [--reform WHEN] [--] [DAY MONTH YEAR]\n"
    "Print the day of the week of a date, in English (en) or Bulgarian (bg),\n"
    "or the invalid-date text when there is no such date.\n"
    "Fields are integers: decimal, or hexadecimal after $, x or 0x.\n"
    "\n"
    "Years count up from 1 and down from -1: there is no year 0, and year -1 comes\n"
    "right before year 1 (31 December -1 is the day before 1 January 1).\n"
    "In the Gregorian calendar, as in the orvalen window, a year below zero is\n"
    "leap when its magnitude is (-4, -8, -400; not -100), a mirror of the years\n"
    "above zero. That is not the astronomers' proleptic Gregorian calendar, in\n"
    "which 1 BC is year 0 and leap: dates before March -1 can fall on other\n"
    "weekdays there. In the Julian calendar every fourth year is leap, counting\n"
    "back through 1 BC (-1): -1, -5, -9, ...\n"
    "Every year begins on 1 January. Where it began on 25 March, as in England\n"
    "until 1752, a date from 1 January to 24 March belongs to the year after\n"
    "the one written: Charles I's execution, written 30 January 1648, is\n"
    "30 1 1649.\n"
    "\n"
    "Without DAY MONTH YEAR, each line of standard input holding DAY MONTH YEAR\n"
    "gets one line of output; a line that cannot be read, or that is longer than\n"
    "4096 bytes, gets an empty line and a note on standard error.\n"
    "\n"
    "  --lang en|bg    language of the output\n"
    "  --reform WHEN   calendar: gregorian (the default: the Gregorian calendar\n"
    "                  of the orvalen window, with its years below zero),\n"
    "                  julian (the Julian calendar throughout),\n"
    "                  or Julian until a reform and Gregorian from its first day:\n"
    "                  1582 (4 October, then 15 October 1582),\n"
    "                  1752 (2 September, then 14 September 1752),\n"
    "                  1916 (31 March, then 14 April 1916),\n"
    "                  1918 (31 January, then 14 February 1918),\n"
    "                  or LAST/FIRST for any other: its last Julian day and its\n"
    "                  first Gregorian day as YYYY-MM-DD, the one right after\n"
    "                  the other, such as 1700-02-18/1700-03-01, from\n"
    "                  1582-10-04/1582-10-15 on (a lone date could be either\n"
    "                  day and is refused); the days a reform skipped get the\n"
    "                  invalid-date text\n"
    "  -h, --help      show this text\n"
    "  --version       show the version\n"
    "\n"
    "Without --lang the language follows the locale: the first of LC_ALL,\n"
    "LC_MESSAGES and LANG that is set and not empty decides; a value starting\n"
    "with bg means Bulgarian, any other value English. With none of them set,\n"
    "English, or on Windows the user's display language.\n"
    "\n"
    "Exit status: 0 done; 1 a field or line was not DAY MONTH YEAR in integers,\n"
    "or reading or writing failed; 2 wrong usage.\n";

static_assert(kMaxLineBytes == 4096, "the help text names the line limit");

// A leading '-' starts an option unless what follows could begin a number.
bool LooksLikeOption(std::string_view arg) noexcept
{
    // An empty word and a lone '-' count as date fields here, and are left for whoever reads the
    // fields to judge.
    if (arg.size() < 2 || arg[0] != '-')
        return false;
    // -15, -$F and -xF are fields, while -h is an option. For "--" the next character is '-', so
    // it counts as an option too and reaches the test for it in ParseCommandLine.
    const char next = arg[1];
    const bool numberFollows = (next >= '0' && next <= '9') || next == '$' || next == 'x' || next == 'X';
    return !numberFollows;
}

// The match is exact: "EN" or "bg_BG" gives nothing, which the caller reports as an unknown
// language.
std::optional<Language> LanguageNamed(std::string_view name) noexcept
{
    if (name == "en")
        return Language::English;
    if (name == "bg")
        return Language::Bulgarian;
    return std::nullopt;
}

// Keeps a missing value apart from an empty one: a final "--lang" leaves given false, while
// "--lang=" sets it with empty text. The two lead to different messages.
struct OptionText {
    bool given = false;  // false when the option ends the command line
    std::string_view text;
};

// The value of an option taken as "--name VALUE" or "--name=VALUE", stepping
// i past a separate value; nothing when arg is not that option.
std::optional<OptionText> OptionValue(std::string_view name, std::string_view arg, int argc,
                                      const char* const* argv, int& i) noexcept
{
    if (arg == name) {
        if (i + 1 >= argc)
            return OptionText{};
        // The next word is taken whatever it looks like, so "--lang --help" reads "--help" as the
        // language. As i is the caller's loop counter, its own step then lands on the word after
        // the value.
        return OptionText{true, argv[++i]};
    }
    // The size test keeps arg[name.size()] in range, and the '=' test keeps longer names apart:
    // "--language=en" has 'u' there and is no match for "--lang". From "--lang=en" the text after
    // position 6 is "en".
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=')
        return OptionText{true, arg.substr(name.size() + 1)};
    return std::nullopt;
}

// Starts from a fresh result, so a language or reform set by earlier words is dropped.
CompanionCommandLine WrongUsage(std::string problem)
{
    CompanionCommandLine result;
    result.action = Action::UsageError;
    result.problem = std::move(problem);
    return result;
}

} // namespace

CompanionCommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CompanionCommandLine result;
    std::vector<std::string_view> positional;
    bool optionsEnded = false;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // After "--" every word is a field, even "--help" or a second "--".
        if (optionsEnded || !LooksLikeOption(arg)) {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            // Later words are not looked at: "--help --bogus" shows the help, while "--bogus
            // --help" is a usage error.
            result.action = Action::Help;
            return result;
        } else if (arg == "--version") {
            result.action = Action::Version;
            // A name that does not match leaves i alone, so the same word can still be tried as
            // --reform.
            return result;
        } else if (const auto name = OptionValue("--lang", arg, argc, argv, i)) {
            if (!name->given)
                return WrongUsage("option --lang needs a value");
            const auto language = LanguageNamed(name->text);
            if (!language)
                return WrongUsage("unknown language '" + TerminalSafe(name->text) + "' (use en or bg)");
            // A repeated option overwrites the earlier value, so the last one wins.
            result.language = *language;
        } else if (const auto when = OptionValue("--reform", arg, argc, argv, i)) {
            if (!when->given)
                return WrongUsage("option --reform needs a value");
            // Not const, so that the problem text can be moved into the usage error.
            ReformReading reading = ReadReform(when->text);
            if (!reading.reform)
                return WrongUsage(std::move(reading.problem));
            result.reform = *reading.reform;
        } else {
            return WrongUsage("unknown option '" + TerminalSafe(arg) + "'");
        }
    }

    // Only fields count here: "--lang bg" alone still reads dates from standard input.
    if (positional.empty()) {
        result.action = Action::Batch;
    } else if (positional.size() == 3) {
        // Three words are enough at this point, whether or not they are integers: "1 2 abc" is
        // passed on as typed.
        result.action = Action::OneDate;
        for (std::size_t k = 0; k < 3; ++k)
            result.fields[k] = positional[k];
    } else {
        // One, two or more than three fields end here; two give "got 2 arguments".
        return WrongUsage("expected DAY MONTH YEAR, got " + std::to_string(positional.size()) + " argument"
                          + (positional.size() == 1 ? "" : "s"));
    }
    return result;
}

std::string_view UsageLine() noexcept
{
    return kUsage;
}

std::string_view HelpText() noexcept
{
    return kHelp;
}

} // namespace orvalen::cli
