/*
 * Registers an application-wide Qt substitution, consulted when the requested family is missing.
 */
#include "platform/application/SystemFontNames.h"

#include <QFont>

namespace orvalen::platform {

void UseSystemFontNames()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"));
}

} // namespace orvalen::platform
