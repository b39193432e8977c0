#pragma once
#include <QApplication>

namespace orvalen::platform {

// QApplication that catches any std::exception escaping an event handler,
// shows it in the application-wide error box and carries on with the next
// event: the handler's work is abandoned, nothing else is.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The one place an escaped error is reported; tests may call it directly.
    static void ReportError(const std::exception& error);
};

} // namespace orvalen::platform
