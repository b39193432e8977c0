/*
 * Leaves the standard streams as they are, since they already work.
 */
#include "platform/application/ParentConsole.h"

namespace orvalen::platform {

void WriteToParentConsole() {}

} // namespace orvalen::platform
