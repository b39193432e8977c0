#include "platform/application/Application.h"

#include "platform/accessibility/AccessibleFactory.h"
#include "platform/application/MessageBoxes.h"
#include "platform/application/SystemFontNames.h"

#include <exception>

namespace orvalen::platform {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Before any window: every label and button, Qt's boxes' too, is
    // then made known to screen readers by our factory.
    InstallAccessibleWidgets();
    UseSystemFontNames();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // The handler that threw is abandoned; the event counts as handled so
        // nothing else acts on it, and the loop goes on with the next one.
        reportError(error);
        return true;
    }
}

void Application::reportError(const std::exception& error)
{
    ShowErrorBox(QApplication::activeWindow(), QString::fromUtf8(error.what()));
}

} // namespace orvalen::platform
