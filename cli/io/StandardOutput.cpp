#include "cli/io/StandardOutput.h"

#include "cli/io/Diagnostics.h"
#include "cli/io/RawIo.h"
#include "engine/ExitStatus.h"

#include <string>

namespace orvalen::cli {

bool StandardOutput::Write(std::string_view text)
{
    if (failed_)
        return false;
    if (const int error = WriteAll(Stream::Out, text))
        Fail(error);
    return !failed_;
}

int StandardOutput::Close(int status)
{
    if (!failed_) {
        if (const int error = CloseOutput())
            Fail(error);
    }
    return failed_ ? kExitFailed : status;
}

void StandardOutput::Fail(int error)
{
    failed_ = true;
    Report("write error: " + SystemErrorText(error));
}

} // namespace orvalen::cli
