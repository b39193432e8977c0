#include "ui/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#ifndef ORVALEN_VERSION
#define ORVALEN_VERSION ""
#endif

namespace orvalen {
namespace {

constexpr int kExitDone = 0;
constexpr int kExitUsage = 2;

// What QGuiApplication, QApplication and the X11 platform plugin take out of
// argv themselves. The parser only has to let them through.
const char* const kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "session", "qmljsdebugger",
    "qwindowgeometry", "qwindowicon", "qwindowtitle", "style", "stylesheet",
    "display", "geometry", "icon", "title", "name", "visual",
};
const char* const kQtFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"};

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

ProgramCommandLine ReadProgramCommandLine(int argc, char** argv)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform xcb), like X programs'.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Tells the day of the week of any date, in English or in Bulgarian.\n"
        "Qt's own options, such as -platform, -style, -display and -geometry,\n"
        "are passed on to Qt; arguments that are not options are ignored.\n"
        "Where both a Wayland and an X display are set, the windows open on X\n"
        "(XWayland), at their places; -platform wayland opens them on Wayland.\n"
        "See orvalen(1)."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    ProgramCommandLine result;
    if (!parser.parse(arguments)) {
        Print(stderr, QStringLiteral("orvalen: %1\nUsage: orvalen [options]\n"
                                     "Try 'orvalen --help' for more information.\n")
                          .arg(parser.errorText()));
        result.exitStatus = kExitUsage;
        return result;
    }
    if (parser.isSet(help)) {
        // The help's usage line names the program as it was started, which
        // the parser takes from an application object; no display needed.
        int justTheName = 1;
        const QCoreApplication nameOnly(justTheName, argv);
        Print(stdout, parser.helpText());
        result.exitStatus = kExitDone;
    } else if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("orvalen %1\n").arg(QStringLiteral(ORVALEN_VERSION)));
        result.exitStatus = kExitDone;
    }
    if (result.exitStatus)
        return result;

    const QStringList stray = parser.positionalArguments();
    if (!stray.isEmpty())
        Print(stderr, QStringLiteral("orvalen: ignoring %1 '%2': orvalen needs no arguments\n")
                          .arg(stray.size() == 1 ? QStringLiteral("the argument") : QStringLiteral("the arguments"),
                               stray.join(QStringLiteral("' '"))));
    if (parser.isSet(QStringLiteral("platform")))
        result.platform = parser.value(QStringLiteral("platform")).toStdString();
    if (parser.isSet(QStringLiteral("display")))
        result.display = parser.value(QStringLiteral("display")).toStdString();
    return result;
}

} // namespace orvalen
