// Qt's own Motif hints on X11 (the X11 window property _MOTIF_WM_HINTS),
// read back from the X server, for a window whose title bar asks for no
// buttons (Qt::CustomizeWindowHint | Qt::WindowTitleHint), where
// TitleBarButtons writes them itself. Run on an X server
// (qtfault_title_bar.sh starts one).

#include "tests/qtfault/QtFault.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Motif's bits: which parts of the hints count, and the title bar.
constexpr quint32 kFunctionsCount = 1;
constexpr quint32 kDecorationsCount = 2;
constexpr quint32 kTitle = 8;

xcb_connection_t* QtsConnection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window's _MOTIF_WM_HINTS as the X server holds them; nothing where
// the window has none.
std::optional<std::vector<quint32>> MotifHints(WId window)
{
    xcb_connection_t* const connection = QtsConnection();
    const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, true, quint16(std::strlen(name)), name), nullptr);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        std::free(atom);
        return std::nullopt;
    }
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, false, xcb_window_t(window), atom->atom, XCB_ATOM_ANY, 0, 5), nullptr);
    std::free(atom);
    std::optional<std::vector<quint32>> hints;
    if (reply && reply->format == 32 && reply->value_len >= 3) {
        const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply));
        hints = std::vector<quint32>(values, values + reply->value_len);
    }
    std::free(reply);
    return hints;
}

QString Described(const std::optional<std::vector<quint32>>& hints)
{
    if (!hints)
        return QStringLiteral("none");
    QStringList values;
    for (quint32 value : *hints)
        values << QString::number(value);
    return QStringLiteral("flags %1, functions %2, decorations %3")
        .arg(values.value(0), values.value(1), values.value(2));
}

constexpr Qt::WindowFlags kTitleBar = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

} // namespace

class QtFaultTitleBar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bareTitleBarHasNoDecorations();
};

void QtFaultTitleBar::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(QtsConnection());
}

void QtFaultTitleBar::bareTitleBarHasNoDecorations()
{
    // Beside it, a window with a close button, for which Qt does say which
    // decorations it wants: the hints are read as Qt wrote them.
    QWidget withClose(nullptr, kTitleBar | Qt::WindowCloseButtonHint);
    QWidget bare(nullptr, kTitleBar);
    withClose.resize(200, 100);
    bare.resize(200, 100);
    withClose.show();
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&withClose));
    QVERIFY(QTest::qWaitForWindowExposed(&bare));

    const auto closeHints = MotifHints(withClose.winId());
    QVERIFY2(closeHints && ((*closeHints)[0] & kDecorationsCount) && ((*closeHints)[2] & kTitle),
             qPrintable(Described(closeHints)));

    // Qt limits what the user may do with the bare one (move, resize) ...
    const auto hints = MotifHints(bare.winId());
    QVERIFY2(hints && ((*hints)[0] & kFunctionsCount), qPrintable(Described(hints)));
    // ... and says nothing of its decorations: window managers draw their own.
    QTFAULT_STILL_THERE(!((*hints)[0] & kDecorationsCount), "TitleBarButtons",
                        QStringLiteral("Qt's X11 plugin now writes the decorations of a window with "
                                       "CustomizeWindowHint | WindowTitleHint: %1")
                            .arg(Described(hints)));
}

QTEST_MAIN(QtFaultTitleBar)
#include "qtfault_title_bar.moc"
