/*
 * Picks the message language from the environment, and asks the system when no variable holds a
 * value.
 */
#include "cli/locale/LocaleLanguage.h"

#include <cstdlib>
#include <string_view>

namespace orvalen::cli {

std::optional<Language> LanguageFromEnvironment() noexcept
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* const value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        // LC_ALL=C ends the search with English, even when LANG is bg_BG.
        return std::string_view(value).starts_with("bg") ? Language::Bulgarian : Language::English;
    }
    return std::nullopt;
}

Language LanguageFromLocale() noexcept
{
    return LanguageFromEnvironment().value_or(SystemDisplayLanguage());
}

} // namespace orvalen::cli
