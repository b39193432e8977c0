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
    bool Write(std::string_view text);

    bool Failed() const noexcept { return failed_; }

    // Closes standard output. Gives status, or 1 when any write or the close failed.
    int Close(int status);

private:
    void Fail(int error);

    bool failed_ = false;
};

} // namespace orvalen::cli
