#include "ui/CommandLine.h"

#include "texts/Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace orvalen {
namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
// Kept apart from kExitFailed, so a script can tell wrong usage from an answer that could not be
// written.
constexpr int kExitUsage = 2;

enum class Request { None, Help, Version };

// Ours, in the long spellings they also take after a single dash.
struct OwnOption {
    Request request;
    std::string_view letter;
    std::string_view word;
    std::string_view alias;
};
constexpr OwnOption kOwnOptions[] = {
    {Request::Help, "h", "help", "?"},
    {Request::Version, "v", "version", ""},
};

std::optional<Request> OwnRequest(std::string_view name)
{
    // The alias is compared only when there is one: "-=x" yields an empty name, which would
    // otherwise match the empty alias of Version.
    for (const OwnOption& option : kOwnOptions)
        if (name == option.letter || name == option.word || (!option.alias.empty() && name == option.alias))
            return option.request;
    return std::nullopt;
}

bool IsOption(std::string_view argument)
{
    // A lone "-" is a plain argument, not an option.
    return argument.size() > 1 && argument.front() == '-';
}

void Print(std::FILE* stream, const QString& text)
{
    // The result is not checked, so answers on standard output go through Answer instead.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

int UsageError(const QString& problem)
{
    Print(stderr, QStringLiteral("orvalen: %1\nUsage: orvalen [options]\n"
                                 "Try 'orvalen --help' for more information.\n")
                      .arg(problem));
    return kExitUsage;
}

// An answer the user asked for on standard output: if it cannot be
// delivered (a full disk, a closed pipe), the run has failed and says why,
// as orvalen-weekday does.
int Answer(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    // Cleared so that an error left by an earlier call is not reported as this one's.
    errno = 0;
    // The flush is part of the test: buffered text may fail only when it is really written out.
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size())
        && std::fflush(stdout) == 0;
    if (written)
        return kExitDone;
    // EIO stands in where the library failed without setting errno.
    const int error = errno != 0 ? errno : EIO;
    Print(stderr, QStringLiteral("orvalen: write error: %1\n").arg(QString::fromLocal8Bit(std::strerror(error))));
    return kExitFailed;
}

QString HelpText(char* programName)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Tells the day of the week of any date, in English or in Bulgarian.\n"
        "Qt's own options, such as -platform, -style, -display and -geometry,\n"
        "are passed on to Qt, with one dash; arguments that are not options are\n"
        "ignored. Where both a Wayland and an X display are set, the windows open\n"
        "on X (XWayland), at their places; -platform wayland opens them on Wayland.\n"
        "See orvalen(1)."));
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                      QStringLiteral("Show this help and exit.")});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit.")});
    // The usage line names the program as it was started, which the parser
    // takes from an application object; no display needed.
    int justTheName = 1;
    const QCoreApplication nameOnly(justTheName, &programName);
    return parser.helpText();
}

} // namespace

ProgramCommandLine ReadProgramCommandLine(int argc, char** argv)
{
    ProgramCommandLine result;
    Request request = Request::None;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        if (!IsOption(argument))
            continue;
        const bool doubleDash = argument.starts_with("--");
        const std::string_view name = argument.substr(doubleDash ? 2 : 1);
        const std::string_view bareName = name.substr(0, name.find('='));
        if (const std::optional<Request> own = OwnRequest(bareName)) {
            if (bareName.size() != name.size()) {
                result.exitStatus = UsageError(
                    QStringLiteral("the option '%1' takes no value").arg(QString::fromLocal8Bit(argv[i])));
                return result;
            }
            if (request == Request::None)
                request = *own;
            continue;
        }
        // Qt's options are words after one dash; a word after two, or a
        // single letter, can only be one of ours mistyped. Telling so now
        // makes it wrong usage with or without a display.
        if (doubleDash) {
            result.exitStatus = UsageError(QStringLiteral("unknown option '%1' (Qt's own options take one dash, "
                                                          "as in -style Fusion)")
                                               .arg(QString::fromLocal8Bit(argv[i])));
            return result;
        }
        if (name.size() == 1) {
            result.exitStatus =
                UsageError(QStringLiteral("unknown option '%1'").arg(QString::fromLocal8Bit(argv[i])));
            return result;
        }
        // Left for Qt, which takes what it knows. These two also say where
        // the windows go, which is chosen before Qt starts.
        if (i + 1 < argc && (name == "platform" || name == "display"))
            (name == "platform" ? result.platform : result.display) = argv[++i];
    }

    if (request == Request::Help)
        result.exitStatus = Answer(HelpText(argv[0]));
    else if (request == Request::Version)
        result.exitStatus = Answer(QStringLiteral("orvalen " ORVALEN_VERSION "\n"));
    return result;
}

std::optional<int> ReadWhatQtLeft(int argc, char** argv)
{
    QStringList stray;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && IsOption(argument))
            return UsageError(QStringLiteral("unknown option '%1': neither orvalen nor Qt on \"%2\" takes it "
                                             "(or it lacks its value)")
                                  .arg(QString::fromLocal8Bit(argv[i]), QGuiApplication::platformName()));
        stray.append(QString::fromLocal8Bit(argv[i]));
    }
    if (!stray.isEmpty())
        Print(stderr, QStringLiteral("orvalen: ignoring %1 '%2': orvalen needs no arguments\n")
                          .arg(stray.size() == 1 ? QStringLiteral("the argument") : QStringLiteral("the arguments"),
                               stray.join(QStringLiteral("' '"))));
    return std::nullopt;
}

} // namespace orvalen
