#pragma once
// Where the window program's few lines of text go (its help, its version,
// a usage error).

namespace orvalen::platform {

// On Windows a window program has no standard output or error of its own
// unless they were redirected: started from a console (cmd.exe,
// PowerShell), it writes into that console, and where they were redirected
// into a file or a pipe, there. Elsewhere they are the program's already.
// Call it first thing.
void WriteToParentConsole();

} // namespace orvalen::platform
