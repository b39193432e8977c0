#include "ui/DesktopIntegration.h"

#include "platform/application/QtTranslations.h"

#include <QApplication>

namespace orvalen {

void JoinDesktop(QApplication& app)
{
    // The desktop entry's id, com.travimex.Orvalen.desktop without the suffix.
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVALEN_APP_ID));
    platform::LoadQtTranslations(app);
}

} // namespace orvalen
