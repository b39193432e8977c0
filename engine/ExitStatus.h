#pragma once
// The exit statuses of the window program and of orvalen-weekday, as their
// manual pages list them: one list, in the folder both programs include.

namespace orvalen {

inline constexpr int kExitDone = 0;    // what was asked for is done
inline constexpr int kExitFailed = 1;  // a date field could not be read, or output could not be written
inline constexpr int kExitUsage = 2;   // wrong usage; for the window program also no display to open on

} // namespace orvalen
