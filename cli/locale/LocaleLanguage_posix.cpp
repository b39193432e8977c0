/*
 * Gives LanguageFromLocale a fixed English fallback, without asking the system.
 */
#include "cli/locale/LocaleLanguage.h"

namespace orvalen::cli {

Language SystemDisplayLanguage() noexcept
{
    return Language::English;
}

} // namespace orvalen::cli
