/*
 * Adds no Qt font substitution, leaving both names to fontconfig.
 */
#include "platform/application/SystemFontNames.h"

namespace orvalen::platform {

void UseSystemFontNames() {}

} // namespace orvalen::platform
