/*
 * Keeps AccessibleLabel::relations from adding an alert to a label's relations.
 */
#include "platform/accessibility/OrcaForms.h"

namespace orvalen::platform {

bool AlertsInOrcasForms()
{
    return false;
}

} // namespace orvalen::platform
