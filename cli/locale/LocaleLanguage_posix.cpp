#include "cli/locale/LocaleLanguage.h"

namespace orvalen::cli {

Language systemDisplayLanguage() noexcept
{
    return Language::English;
}

} // namespace orvalen::cli
