/*
 * Splits the command line into a part for Qt and the arguments after "--", then judges what
 * remains of Qt's part. The constructor builds a separate argument array and notes the platform
 * and display asked for; giveQtPlatforms may then swap the platform value before Qt reads it.
 * Later, answerWhatQtLeft goes through the remaining entries and either gives an exit status or
 * lets the run go on, and noteIgnoredArguments reports the plain arguments. Both translate a
 * swapped platform value back, so messages show what the user typed.
 */
#include "ui/WindowProgramCommandLine.h"

#include "engine/ExitStatus.h"
#include "texts/Version.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace orvalen {
namespace {

constexpr std::string_view kEndOfOptions = "--";

enum class Request { None, Help, Version };

// Ours, each name taken after one dash or two, as Qt takes its own.
struct OwnOption {
    Request request;
    std::string_view letter;
    std::string_view word;
    std::string_view alias;
};
// An empty alias means there is none. HelpText declares the same names again for display, so a
// change here has to be made there too.
constexpr OwnOption kOwnOptions[] = {
    {Request::Help, "h", "help", "?"},
    {Request::Version, "v", "version", ""},
};

std::optional<Request> OwnRequest(std::string_view name)
{
    // The check for an empty alias matters for an argument such as "-=x": its bare name is empty
    // and would otherwise match the version entry.
    for (const OwnOption& option : kOwnOptions)
        if (name == option.letter || name == option.word || (!option.alias.empty() && name == option.alias))
            return option.request;
    return std::nullopt;
}

bool IsOption(std::string_view argument)
{
    // A lone "-" is not an option, so it ends up among the ignored arguments.
    return argument.size() > 1 && argument.front() == '-';
}

// An option's name as Qt reads it: one dash, where it was given two.
std::string_view QtSpelling(std::string_view option)
{
    // Only one dash goes: "--style" becomes "-style", while "-style" stays as it is.
    if (option.starts_with("--"))
        option.remove_prefix(1);
    return option;
}

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

int UsageError(const QString& problem)
{
    Print(stderr, QStringLiteral("orvalen: %1\nUsage: orvalen [options]\n"
                                 "Try 'orvalen --help' for more information.\n")
                      .arg(problem));
    // Returning the status lets callers report the problem and leave in one statement.
    return kExitUsage;
}

// An answer the user asked for on standard output: if it cannot be
// delivered (a full disk, a closed pipe), the run has failed and says why,
// as orvalen-weekday does.
int Answer(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    // Cleared first, so that an error left over from an earlier call is not reported as the cause.
    errno = 0;
    // Output may sit in the buffer after fwrite, so a full disk may show only at the flush; both
    // must succeed.
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size())
        && std::fflush(stdout) == 0;
    if (written)
        return kExitDone;
    // A failure that set no errno is reported as a general input/output error.
    const int error = errno != 0 ? errno : EIO;
    Print(stderr, QStringLiteral("orvalen: write error: %1\n").arg(QString::fromLocal8Bit(std::strerror(error))));
    return kExitFailed;
}

// The usage line names the program as it was started, which the parser
// takes from the application object.
QString HelpText()
{
    // The parser only lays out the help text here; it never parses the arguments.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Tells the day of the week of any date, in English or in Bulgarian.\n"
        "Qt's own options, such as -platform, -style, -display and -geometry, are\n"
        "Qt's to read first, with one dash or two, each with its value as Qt reads\n"
        "it: the next argument (-style fusion, --style fusion, --style=fusion).\n"
        "What Qt leaves that looks like an option is wrong usage, as are X's own\n"
        "options (-display, -name, -geometry) on another window system. \"--\" ends\n"
        "the options, Qt's too; arguments that are not options are ignored.\n"
        "Without a display, --help, --version and wrong usage are answered all the\n"
        "same (Qt reads the options as on X, unless -platform names another);\n"
        "anything else ends with one line saying which displays were tried.\n"
        "Where both a Wayland and an X display are set, the windows open on X\n"
        "(XWayland), at their places; -platform wayland opens them on Wayland.\n"
        "See orvalen(1)."));
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                      QStringLiteral("Show this help and exit.")});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit.")});
    return parser.helpText();
}

} // namespace

WindowProgramCommandLine::WindowProgramCommandLine(int argc, char** argv)
{
    // Read without a check, so argc must be at least 1.
    m_qtArgv.push_back(argv[0]);
    int i = 1;
    // For "orvalen -style fusion -- a b", Qt's part is "orvalen -style fusion" and "a" and "b" are
    // kept apart.
    for (; i < argc && argv[i] != kEndOfOptions; ++i)
        m_qtArgv.push_back(argv[i]);
    // The first step skips the "--" itself. Without one, i is already argc and the loop does not
    // run.
    for (++i; i < argc; ++i)
        m_afterOptions.push_back(argv[i]);
    // Counted before the closing null is added, so that the array ends as argv does, with a null
    // at index argc.
    m_qtArgc = int(m_qtArgv.size());
    m_qtArgv.push_back(nullptr);

    // Which platform and display Qt will be given, read by Qt's rule for
    // these two: the next argument is the value, whatever it looks like.
    for (int option = 1; option + 1 < m_qtArgc; ++option) {
        const std::string_view name = QtSpelling(m_qtArgv[option]);
        // Stepping onto the value keeps it from being read as an option itself: in "-platform
        // -display", "-display" is the platform's value. When an option is repeated, the last one
        // counts.
        if (name == "-platform") {
            // The index is kept so that the value can be replaced later. Index 0 is the program's
            // name, so 0 can stand for "not given".
            m_platformValue = ++option;
            m_platform = m_qtArgv[option];
        } else if (name == "-display") {
            m_display = m_qtArgv[++option];
        }
    }
}

bool WindowProgramCommandLine::hasOptions() const
{
    // Looks only at the part before "--"; a value that begins with a dash counts as well.
    for (int i = 1; i < m_qtArgc; ++i)
        if (IsOption(m_qtArgv[i]))
            return true;
    return false;
}

void WindowProgramCommandLine::giveQtPlatforms(const std::string& platforms)
{
    // Without a -platform value there is no entry to replace.
    if (m_platformValue == 0)
        return;
    // The array stores a bare pointer, so the text has to live in a member; changing that member
    // afterwards could leave the pointer dangling.
    m_givenPlatforms = platforms;
    // The index was taken when the array was built, so this must run before Qt removes entries
    // from it.
    m_qtArgv[m_platformValue] = m_givenPlatforms.data();
}

const char* WindowProgramCommandLine::original(const char* argument) const
{
    // Compares addresses, not text, so the swapped value is recognised even after entries have
    // moved, and an equal text typed elsewhere is left alone.
    return m_platformValue != 0 && argument == m_givenPlatforms.data() ? m_platform->c_str() : argument;
}

std::optional<int> WindowProgramCommandLine::answerWhatQtLeft(bool onDisplay) const
{
    // Help or version is only remembered during the loop, so a wrong option after it still wins:
    // "--help --bogus" is a usage error.
    Request request = Request::None;
    for (int i = 1; i < m_qtArgc; ++i) {
        const char* argument = original(m_qtArgv[i]);
        if (!IsOption(argument))
            continue;
        // IsOption has ensured a dash and at least one more character, so "--help" and "-help"
        // both come down to "help".
        const std::string_view name = QtSpelling(argument).substr(1);
        // Without "=", find gives npos and the whole name is taken. For "help=x" the bare name has
        // 4 characters against 6, which is how a value is noticed below.
        const std::string_view bareName = name.substr(0, name.find('='));
        const QString shown = QString::fromLocal8Bit(argument);
        if (const std::optional<Request> own = OwnRequest(bareName)) {
            if (bareName.size() != name.size())
                return UsageError(QStringLiteral("the option '%1' takes no value").arg(shown));
            // The first request wins: "-v -h" prints the version.
            if (request == Request::None)
                request = *own;
            continue;
        }
        if (!onDisplay)
            return UsageError(QStringLiteral("unknown option '%1': neither orvalen nor Qt takes it (or it lacks its "
                                             "value)")
                                  .arg(shown));
        // The options only X takes are left on any other window system.
        const QString platform = QGuiApplication::platformName();
        const QString notX = platform == u"xcb" ? QString()
                                                : QStringLiteral("; the window system running is not X, which alone "
                                                                 "takes options such as -display, -name and -geometry");
        // All three texts are filled in by one arg call, so a "%2" typed by the user is not taken
        // for a placeholder.
        return UsageError(QStringLiteral("unknown option '%1': neither orvalen nor Qt on \"%2\" takes it (or it lacks "
                                         "its value)%3")
                              .arg(shown, platform, notX));
    }

    if (request == Request::Help)
        return Answer(HelpText());
    if (request == Request::Version)
        return Answer(QStringLiteral("orvalen " ORVALEN_VERSION "\n"));
    // Nothing was asked for and nothing was wrong, so the program can carry on.
    return std::nullopt;
}

void WindowProgramCommandLine::noteIgnoredArguments() const
{
    QStringList ignored;
    for (int i = 1; i < m_qtArgc; ++i)
        if (const char* argument = original(m_qtArgv[i]); !IsOption(argument))
            ignored.append(QString::fromLocal8Bit(argument));
    // Everything after "--" is listed, even with a leading dash: "a -- -b" reports 'a' '-b'.
    for (const char* argument : m_afterOptions)
        ignored.append(QString::fromLocal8Bit(argument));
    if (!ignored.isEmpty())
        Print(stderr, QStringLiteral("orvalen: ignoring %1 '%2': orvalen needs no arguments\n")
                          .arg(ignored.size() == 1 ? QStringLiteral("the argument") : QStringLiteral("the arguments"),
                               ignored.join(QStringLiteral("' '"))));
}

} // namespace orvalen
