// The Motif hints behind each window's title-bar buttons: exactly the
// buttons its flags ask for, and none where it asks for a bare title bar.

#include "platform/windowsystem/TitleBarButtons.h"

#include <QTest>

using orvalen::platform::MotifHintsFor;
using orvalen::platform::MotifWmHints;
using H = MotifWmHints;

// Pins down what MotifHintsFor returns for a set of window flags: exact function and decoration
// masks when a window picks its own buttons, and an empty result otherwise. Each _data method
// fills a table, and Qt Test runs the method of the same name once per row, fetching columns by
// name. The rows build on shared base masks, so a row spells out only what its buttons add.
Q_DECLARE_METATYPE(Qt::WindowFlags)

class TitleBarButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void hints_data();
    void hints();
    void leftToQt_data();
    void leftToQt();
};

namespace {
// Qt::CustomizeWindowHint switches off Qt's default title-bar hints, so a button counts as asked
// for only when a row adds its flag.
constexpr Qt::WindowFlags kTitleBar = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
constexpr quint32 kFrame = H::Border | H::ResizeHandles | H::Title;
constexpr quint32 kMoveResize = H::Move | H::Resize;
}

void TitleBarButtonsTest::hints_data()
{
    QTest::addColumn<Qt::WindowFlags>("flags");
    QTest::addColumn<quint32>("functions");
    QTest::addColumn<quint32>("decorations");
    // Each of the program's windows, then a button alone.
    QTest::newRow("About: a title, no buttons") << kTitleBar << kMoveResize << kFrame;
    // Three flags, but not three bits in each mask: close adds only a function, the menu only a
    // decoration, and minimize one of each.
    QTest::newRow("language and English weekday window: menu, minimize, close")
        << (kTitleBar | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
        << (kMoveResize | H::Minimize | H::Close) << (kFrame | H::Menu | H::MinimizeButton);
    QTest::newRow("Bulgarian weekday window: menu, minimize, maximize, close")
        << (kTitleBar | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowCloseButtonHint)
        << (kMoveResize | H::Minimize | H::Maximize | H::Close)
        << (kFrame | H::Menu | H::MinimizeButton | H::MaximizeButton);
    QTest::newRow("close alone") << (kTitleBar | Qt::WindowCloseButtonHint) << (kMoveResize | H::Close) << kFrame;
    QTest::newRow("maximize alone") << (kTitleBar | Qt::WindowMaximizeButtonHint) << (kMoveResize | H::Maximize)
                                    << (kFrame | H::MaximizeButton);
    QTest::newRow("a dialog, menu alone") << (Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                              | Qt::WindowSystemMenuHint)
                                          << kMoveResize << (kFrame | H::Menu);
}

void TitleBarButtonsTest::hints()
{
    QFETCH(Qt::WindowFlags, flags);
    QFETCH(quint32, functions);
    QFETCH(quint32, decorations);
    const auto hints = MotifHintsFor(flags);
    // QVERIFY returns from the method on failure, so the dereferences below never see an empty
    // result.
    QVERIFY(hints);
    // Both parts always count: a window manager reads what is left out of
    // the flags as "anything goes".
    QCOMPARE(hints->flags, quint32(H::Functions | H::Decorations));
    QCOMPARE(hints->functions, functions);
    QCOMPARE(hints->decorations, decorations);
    QCOMPARE(hints->inputMode, 0);
    QCOMPARE(hints->status, 0u);
}

void TitleBarButtonsTest::leftToQt_data()
{
    QTest::addColumn<Qt::WindowFlags>("flags");
    // The explicit Qt::WindowFlags matters: a bare Qt::Window is a Qt::WindowType, which does not
    // match the column's type.
    QTest::newRow("Qt's default title bar") << Qt::WindowFlags(Qt::Window);
    QTest::newRow("no title bar") << (Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    // The title hint is present here too, yet the frameless flag overrides it.
    QTest::newRow("frameless") << (kTitleBar | Qt::FramelessWindowHint);
    QTest::newRow("a tool window") << (Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QTest::newRow("a child widget") << Qt::WindowFlags(Qt::Widget);
}

void TitleBarButtonsTest::leftToQt()
{
    QFETCH(Qt::WindowFlags, flags);
    QVERIFY(!MotifHintsFor(flags));
}

QTEST_GUILESS_MAIN(TitleBarButtonsTest)
#include "test_title_bar_buttons.moc"
