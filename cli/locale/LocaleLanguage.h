#pragma once
// The language a user's locale asks for, read the way the GNU tools pick the
// language of their messages, and where the locale says nothing, the
// system's own display language.

#include "texts/LanguageTexts.h"

#include <optional>

namespace orvalen::cli {

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// decides: a value starting with "bg" (bg, bg_BG.UTF-8, ...) is Bulgarian,
// any other value English. Nothing when none of them is set.
std::optional<Language> LanguageFromEnvironment() noexcept;

// The language the user reads the system in: on Windows the user's display
// language (Bulgarian where that is Bulgarian, else English); elsewhere,
// where the locale variables are the user's choice, English.
Language SystemDisplayLanguage() noexcept;

// The environment's language, else the system's.
Language LanguageFromLocale() noexcept;

} // namespace orvalen::cli
