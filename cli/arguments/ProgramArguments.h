#pragma once
// The command line's words as UTF-8, as the rest of the companion reads
// them, whatever code page the system runs in.

#include <string>
#include <vector>

namespace orvalen::cli {

class ProgramArguments {
public:
    // On Windows the words are taken from the system's own UTF-16 command
    // line, as argv holds them in the ANSI code page; elsewhere argv is kept.
    ProgramArguments(int argc, char** argv);

    int count() const { return int(m_pointers.size()) - 1; }
    // argv-like: count() words and a null pointer after them.
    const char* const* values() const { return m_pointers.data(); }

private:
    std::vector<std::string> m_words;
    std::vector<const char*> m_pointers;
};

} // namespace orvalen::cli
