/*
 * Sends text straight to WriteAll and latches the first error, after which writes are skipped.
 */
#include "cli/io/StandardOutput.h"

#include "cli/io/Diagnostics.h"
#include "cli/io/RawIo.h"
#include "engine/ExitStatus.h"

#include <string>

namespace orvalen::cli {

bool StandardOutput::write(std::string_view text)
{
    if (m_failed)
        return false;
    if (const int error = WriteAll(Stream::Output, text))
        fail(error);
    return !m_failed;
}

int StandardOutput::close(int status)
{
    // After a failed write the descriptor is left open, so one run gives at most one report.
    if (!m_failed) {
        if (const int error = CloseOutput())
            fail(error);
    }
    return m_failed ? kExitFailed : status;
}

void StandardOutput::fail(int error)
{
    m_failed = true;
    ReportError("write error: " + SystemErrorText(error));
}

} // namespace orvalen::cli
