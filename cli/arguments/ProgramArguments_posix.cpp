#include "cli/arguments/ProgramArguments.h"

namespace orvalen::cli {

// POSIX hands programs their words as bytes; UTF-8 locales, as every one
// Orvalen speaks of, spell them in UTF-8.
ProgramArguments::ProgramArguments(int argc, char** argv)
    : m_words(argv, argv + argc)
{
    for (const std::string& word : m_words)
        m_pointers.push_back(word.c_str());
    m_pointers.push_back(nullptr);
}

} // namespace orvalen::cli
