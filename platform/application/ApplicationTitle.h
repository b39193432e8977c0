#pragma once
#include <QString>

namespace orvalen::platform {

// "/usr/bin/ORVALEN.exe" -> "Orvalen": directory and extension dropped,
// first character kept as it is, the rest in lower case.
QString ApplicationTitleFromPath(const QString& executablePath);

// The title of the running program, used for every message box.
QString ApplicationTitle();

} // namespace orvalen::platform
