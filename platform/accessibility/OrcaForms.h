#pragma once
// What Orca, the Linux screen reader, needs of an alert (a message box, an
// About window) beyond what Qt gives: its texts labelling it (Orca 43), and
// its description offered as a text as well (Orca 51); see AccessibleAlert.h.
// Windows' screen readers, Narrator and NVDA, read an alert through UI
// Automation as Qt gives it, and get neither.

namespace orvalen::platform {

// True on Linux, false on Windows: set by the build for the system it builds
// for (platform/CMakeLists.txt).
inline constexpr bool kAlertsInOrcasForms = ORVALEN_ALERTS_IN_ORCAS_FORMS;

} // namespace orvalen::platform
