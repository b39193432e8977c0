#include "cli/io/Diagnostics.h"

#include "cli/io/RawIo.h"

#include <cstring>

namespace orvalen::cli {

void ReportError(std::string_view message)
{
    std::string line;
    line.reserve(kMessagePrefix.size() + message.size() + 1);
    line += kMessagePrefix;
    line += message;
    line += '\n';
    // Standard error is the last resort: if it fails too, there is nowhere left to tell.
    static_cast<void>(WriteAll(Stream::Error, line));
}

std::string SystemErrorText(int error)
{
    return std::strerror(error);
}

} // namespace orvalen::cli
