/*
 * Switches on the alert relation that AccessibleLabel::relations adds for labels.
 */
#include "platform/accessibility/OrcaForms.h"

namespace orvalen::platform {

bool AlertsInOrcasForms()
{
    return true;
}

} // namespace orvalen::platform
