#pragma once
// Standard output as GNU's close_stdout treats it: the first failure to write
// it, down to the final close, is reported with its reason and makes the exit
// status 1, whatever the program was doing (help and version included).

#include <string_view>

namespace orvalen::cli {

class StandardOutput {
public:
    // Writes all of text. After one failure nothing more is written and every
    // call gives false.
    bool write(std::string_view text);

    bool failed() const noexcept { return m_failed; }

    // Closes standard output. Gives status, or 1 when any write or the close failed.
    int close(int status);

private:
    void fail(int error);

    bool m_failed = false;
};

} // namespace orvalen::cli
