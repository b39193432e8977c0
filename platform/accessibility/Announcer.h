#pragma once
#include <QWidget>

namespace orvalen::platform {

// Speaks a short text through the screen reader without moving the focus or
// changing anything on screen.
//
// On Linux, screen readers (Orca) speak a notification as it appears,
// wherever the focus is; one that lies in a status bar they speak as it is,
// without calling it a notification. So there this is an empty status bar
// of no size, holding a notification that is named by the text and shown
// anew for each announcement (orca/Announcer_orca.cpp).
//
// On Windows, Narrator and NVDA speak UI Automation's notification event,
// which Qt raises for an announcement event: this is an empty widget of no
// size that raises one from its window (windows/Announcer_windows.cpp).
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& text);
    // Nothing to tell any more: the text it told is gone from the screen.
    void clear();

    QSize sizeHint() const override { return {0, 0}; }

private:
    // The notification's widget, where the system has one.
    QWidget* const m_notification;
};

} // namespace orvalen::platform
