/*
 * Fills the word list from the system's command line, converted to UTF-8, then builds the pointer
 * list over it.
 */
#include "cli/arguments/ProgramArguments.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

namespace orvalen::cli {
namespace {

std::string utf8FromWide(const wchar_t* wide)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    // The length counts the closing zero: "12" gives 3, an empty word 1 and a failed conversion 0.
    if (length <= 1)
        return {};
    std::string text(std::size_t(length - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
    return text;
}

} // namespace

ProgramArguments::ProgramArguments(int argc, char** argv)
{
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            m_words.push_back(utf8FromWide(wide[i]));
        LocalFree(wide);
    } else {
        m_words.assign(argv, argv + argc);
    }
    // Pointers are taken only once m_words is complete, since a growing vector can move its
    // strings.
    for (const std::string& word : m_words)
        m_pointers.push_back(word.c_str());
    m_pointers.push_back(nullptr);
}

} // namespace orvalen::cli
