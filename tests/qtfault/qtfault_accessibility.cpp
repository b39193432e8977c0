// Qt's own accessible interfaces, made while our factory stands aside
// (QtInterfacesOnly), where the accessibility room mends them: the text
// pieces that never end (TextPieces), controls of an unshown window told
// invisible (AccessibleQtWidgets), and the roles of windows and frames
// (AccessibleFactory).

#include "platform/controls/AccessibleFieldEdit.h"
#include "platform/controls/FieldEdit.h"
#include "platform/controls/PushButton.h"
#include "tests/qtfault/QtFault.h"
#include "tests/qtfault/QtsOwnInterface.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>

#include <cstdio>

using orvalen::platform::AccessibleFieldEdit;
using orvalen::platform::FieldEdit;
using orvalen::platform::PushButton;

namespace {

constexpr char kAskChild[] = "--ask-qt-text-piece";

const char* QueryName(int query)
{
    return query == 0 ? "textAtOffset" : query == 1 ? "textBeforeOffset" : "textAfterOffset";
}

// Run as a child: one text query to Qt's own interface of a field, which
// may never return. Says what it asks, then what it got.
int AskQtTextPiece(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString text = QString::fromUtf8(argv[2]);
    const int query = QByteArray(argv[3]).toInt();
    const int offset = QByteArray(argv[4]).toInt();
    const auto boundary = QAccessible::TextBoundaryType(QByteArray(argv[5]).toInt());

    FieldEdit field;
    field.setText(text);
    QAccessibleInterface* const interface = qtfault::QtsOwnInterface(&field);
    if (!interface || !interface->textInterface() || dynamic_cast<AccessibleFieldEdit*>(interface)) {
        std::printf("not Qt's own text interface\n");
        return 3;
    }
    QAccessibleTextInterface* const texts = interface->textInterface();
    std::printf("asking %s(%d, boundary %d) on \"%s\"\n", QueryName(query), offset, int(boundary), argv[2]);
    std::fflush(stdout);
    int start = -1;
    int end = -1;
    const QString piece = query == 0   ? texts->textAtOffset(offset, boundary, &start, &end)
                          : query == 1 ? texts->textBeforeOffset(offset, boundary, &start, &end)
                                       : texts->textAfterOffset(offset, boundary, &start, &end);
    std::printf("answered \"%s\" %d..%d\n", qPrintable(piece), start, end);
    return 0;
}

} // namespace

class QtFaultAccessibility : public QObject {
    Q_OBJECT
private slots:
    void textPiecesNeverEnd_data();
    void textPiecesNeverEnd();
    void unshownWindowsControlsInvisible_data();
    void unshownWindowsControlsInvisible();
    void windowAndFrameRoles_data();
    void windowAndFrameRoles();
    void interfaceAskedBeforeConstructorRan();
};

void QtFaultAccessibility::textPiecesNeverEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("query");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");

    // The weekday window's answers and the fields' texts, asked as Orca asks
    // for the word under the caret once the user has typed.
    QTest::newRow("word at the end of \"$9\"") << "$9" << 0 << 2 << int(QAccessible::WordBoundary);
    QTest::newRow("sentence at the end of \"Friday\"") << "Friday" << 0 << 6 << int(QAccessible::SentenceBoundary);
}

// The query runs in a child process: where Qt's walk never ends (6.4.2,
// 6.8.2), the child is still running three seconds after it asked, and is
// killed; where it ends with no piece (6.11.2), the fault is that. A child
// that crashed or failed tells neither.
void QtFaultAccessibility::textPiecesNeverEnd()
{
    QFETCH(QString, text);
    QFETCH(int, query);
    QFETCH(int, offset);
    QFETCH(int, boundary);

    const qtfault::ChildRun run = qtfault::RunSelf(
        {QLatin1String(kAskChild), text, QString::number(query), QString::number(offset), QString::number(boundary)},
        3000, QProcessEnvironment::systemEnvironment(), QByteArrayLiteral("asking "));
    // The child got as far as asking Qt's own interface, and, where it
    // ended, ended by answering.
    QTFAULT_PROBE_RAN(run.output.contains(QLatin1String("asking ")), run);
    QTFAULT_PROBE_RAN(!run.finished || (run.status == QProcess::NormalExit && run.exitCode == 0 &&
                                        run.output.contains(QLatin1String("answered "))),
                      run);
    // Qt 6.11.2's walk ends, but at the very end of the text it answers no
    // piece ("" -1..-1) where screen readers ask for the last one, the word
    // just typed: TextPieces stays for that while it is so.
    const QString answer = run.output.section(QStringLiteral("answered "), 1).trimmed();
    const bool noPiece = answer.startsWith(QLatin1String("\"\" "));
    QTFAULT_STILL_THERE(!run.finished || noPiece, "TextPieces",
                        QStringLiteral("Qt's own line-edit text interface answered %1(%2, boundary %3) on \"%4\": %5")
                            .arg(QLatin1String(QueryName(query)))
                            .arg(offset)
                            .arg(boundary)
                            .arg(text, answer));
}

void QtFaultAccessibility::unshownWindowsControlsInvisible_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("label") << "label";
    QTest::newRow("push button") << "button";
    QTest::newRow("field") << "field";
}

// The controls of a window being built, before it shows: Qt tells them
// invisible although nothing hides them but their window's not being shown
// yet.
void QtFaultAccessibility::unshownWindowsControlsInvisible()
{
    QFETCH(QString, control);

    QWidget window;
    QWidget* widget = nullptr;
    if (control == QLatin1String("label"))
        widget = new QLabel(QStringLiteral("Day"), &window);
    else if (control == QLatin1String("button"))
        widget = new PushButton(QStringLiteral("&Result"), &window);
    else
        widget = new FieldEdit(&window);
    QAccessibleInterface* const interface = qtfault::QtsOwnInterface(widget);
    QVERIFY(interface);
    QVERIFY(widget->isVisibleTo(&window));
    const bool invisibleBeforeShown = interface->state().invisible;

    // The same interface tells the control visible once its window shows:
    // only the window's not being shown made it invisible.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!interface->state().invisible);

    QTFAULT_STILL_THERE(invisibleBeforeShown, "AccessibleQtWidgets",
                        QStringLiteral("Qt's own interface of a %1 in a window not yet shown is not invisible")
                            .arg(control));
}

void QtFaultAccessibility::windowAndFrameRoles_data()
{
    QTest::addColumn<bool>("frame");
    QTest::addColumn<int>("qtsRole");
    QTest::newRow("top-level QWidget: client") << false << int(QAccessible::Client);
    QTest::newRow("plain QFrame: border") << true << int(QAccessible::Border);
}

void QtFaultAccessibility::windowAndFrameRoles()
{
    QFETCH(bool, frame);
    QFETCH(int, qtsRole);

    QWidget window;
    QWidget* const widget = frame ? new QFrame(&window) : &window;
    QAccessibleInterface* const interface = qtfault::QtsOwnInterface(widget);
    QVERIFY(interface);
    const int role = int(interface->role());
    QTFAULT_STILL_THERE(role == qtsRole, "AccessibleFactory",
                        QStringLiteral("Qt's own role for a %1 is now 0x%2 where it was %3 (0x%4)")
                            .arg(frame ? QStringLiteral("plain QFrame") : QStringLiteral("top-level QWidget"))
                            .arg(role, 0, 16)
                            .arg(frame ? QStringLiteral("Border") : QStringLiteral("Client"))
                            .arg(qtsRole, 0, 16));
}

namespace {

// A widget of a class of its own, which knows when its constructor has run.
class LateWidget : public QWidget {
public:
    explicit LateWidget(QWidget* parent) : QWidget(parent) { built = true; }
    bool built = false;
};

// What a factory was asked for before the widget's constructor ran.
QList<QObject*>& AskedUnbuilt()
{
    static QList<QObject*> asked;
    return asked;
}

QAccessibleInterface* RecordingFactory(const QString&, QObject* object)
{
    if (auto* widget = dynamic_cast<LateWidget*>(object); !widget || !widget->built)
        AskedUnbuilt() << object;
    return nullptr;
}

} // namespace

// Qt 6.11 sends an accessibility event as a widget is given its parent, from
// QWidget's own constructor; a bridge that asks for the interface of each
// event's object (AT-SPI's does) then has Qt make it before the widget's
// class and role are set: Qt's own, for good. ForgetInterfaceMadeTooEarly
// lets that one go.
void QtFaultAccessibility::interfaceAskedBeforeConstructorRan()
{
    QAccessible::installFactory(RecordingFactory);
    const auto previousHandler = QAccessible::installUpdateHandler(
        [](QAccessibleEvent* event) { event->accessibleInterface(); });
    QAccessible::setActive(true);
    QWidget parent;
    AskedUnbuilt().clear();
    auto* widget = new LateWidget(&parent);
    const bool askedUnbuilt = AskedUnbuilt().contains(widget);
    QAccessible::installUpdateHandler(previousHandler);
    QAccessible::removeFactory(RecordingFactory);
#if QT_VERSION < QT_VERSION_CHECK(6, 11, 0)
    if (!askedUnbuilt)
        QSKIP("this Qt makes no interface while a widget is being built; the mend serves Qt 6.11");
#endif
    QTFAULT_STILL_THERE(askedUnbuilt, "ForgetInterfaceMadeTooEarly",
                        QStringLiteral("Qt no longer asks for a widget's interface while QWidget's constructor "
                                       "gives it its parent"));
}

int main(int argc, char** argv)
{
    if (argc == 6 && qstrcmp(argv[1], kAskChild) == 0)
        return AskQtTextPiece(argc, argv);
    QApplication app(argc, argv);
    QtFaultAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "qtfault_accessibility.moc"
