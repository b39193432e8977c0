/*
 * Registers a QFont substitution, which Qt turns to when the requested family is missing.
 */
#include "platform/application/SystemFontNames.h"

#include <QFont>

namespace orvalen::platform {

void UseFontStandIns()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"));
}

} // namespace orvalen::platform
