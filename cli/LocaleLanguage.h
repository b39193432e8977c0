#pragma once
// The language a user's locale asks for, read the way the GNU tools pick the
// language of their messages.

#include "texts/LanguageTexts.h"

namespace orvalen::cli {

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// decides: a value starting with "bg" (bg, bg_BG.UTF-8, ...) is Bulgarian,
// any other value English. With none of them set, English.
Language LanguageFromLocale() noexcept;

} // namespace orvalen::cli
