/*
 * Takes the first variable that holds text, so LC_ALL=en_US wins over LANG=bg_BG, while an empty
 * LC_ALL leaves the choice to the later ones.
 */
#include "cli/LocaleLanguage.h"

#include <cstdlib>
#include <string_view>

namespace orvalen::cli {

Language LanguageFromLocale() noexcept
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* const value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        return std::string_view(value).starts_with("bg") ? Language::Bulgarian : Language::English;
    }
    return Language::English;
}

} // namespace orvalen::cli
