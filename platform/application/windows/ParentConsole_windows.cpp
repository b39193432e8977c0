/*
 * Points stdout and stderr at the parent's console, each only where it has no usable handle yet.
 */
#include "platform/application/ParentConsole.h"

#include <cstdio>
#include <windows.h>

namespace orvalen::platform {
namespace {

bool Redirected(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void AttachParentConsole()
{
    // Both are asked before attaching: AttachConsole may itself set the standard handles, which
    // would then pass for redirected.
    const bool output = Redirected(STD_OUTPUT_HANDLE);
    const bool error = Redirected(STD_ERROR_HANDLE);
    if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!output)
        std::freopen("CONOUT$", "w", stdout);
    if (!error)
        std::freopen("CONOUT$", "w", stderr);
}

} // namespace orvalen::platform
