/*
 * Compares just the primary language of the user's display language, so regional variants match.
 */
#include "cli/locale/LocaleLanguage.h"

#include <windows.h>

namespace orvalen::cli {

Language SystemDisplayLanguage() noexcept
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_BULGARIAN ? Language::Bulgarian : Language::English;
}

} // namespace orvalen::cli
