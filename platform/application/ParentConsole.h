#pragma once
// Where the window program's few lines of text go (its help, its version,
// a usage error).

namespace orvalen::platform {

// On Windows a window program has no standard output or error of its own
// unless they were redirected: started from a console (cmd.exe,
// PowerShell), it writes into that console, and where they were redirected
// into a file or a pipe, there. On Linux they are the program's already.
// Set by the build for the system it builds for (platform/CMakeLists.txt).
inline constexpr bool kWritesThroughParentConsole = ORVALEN_WRITES_THROUGH_PARENT_CONSOLE;

// Attaches the console that started the program, for what was not
// redirected (windows/ParentConsole_windows.cpp).
void AttachParentConsole();

// Where the program's text goes, made so. Call it first thing.
inline void WriteToParentConsole()
{
    if constexpr (kWritesThroughParentConsole)
        AttachParentConsole();
}

} // namespace orvalen::platform
