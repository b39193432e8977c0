#pragma once
#include <QApplication>

#include <exception>
#include <utility>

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
    static void reportError(const std::exception& error);
};

// Wraps a handler so that a std::exception it throws is reported right where
// it is thrown. An exception that unwinds through Qt to notify() is still
// reported and the program goes on, but Qt's own code is built without
// exception cleanups, so what its frames held on the way is leaked. Connect
// handlers through this; notify() stays the net for whatever else escapes.
//   connect(button, &QPushButton::clicked, this, ReportingErrors([this] { Button1Click(); }));
template <typename Handler>
auto ReportingErrors(Handler handler)
{
    return [handler = std::move(handler)]() mutable {
        try {
            handler();
        } catch (const std::exception& error) {
            Application::reportError(error);
        }
    };
}

} // namespace orvalen::platform
