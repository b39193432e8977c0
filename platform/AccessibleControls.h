#pragma once

namespace orvalen::platform {

// Makes our own controls known to screen readers the way Qt's own are: the
// pie gauge as a progress indicator with its value and percentage, the
// animation as an animation. Installed once, when the first of them is made.
void InstallAccessibleControls();

} // namespace orvalen::platform
