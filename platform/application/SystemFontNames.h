#pragma once
// The fonts the windows ask for by name ("MS Sans Serif", "Courier New"),
// as the system at hand has them.

namespace orvalen::platform {

// On Windows, "MS Sans Serif" is a bitmap font, which DirectWrite, Qt's font
// database there, does not list; its TrueType successor of the same design
// and metrics, Microsoft Sans Serif, stands in, as in Windows' own dialogs.
// "Courier New" is there as it is. On Linux fontconfig maps both names to
// their metric twins itself, and nothing is done. Set by the build for the
// system it builds for (platform/CMakeLists.txt).
inline constexpr bool kFontNamesNeedStandIns = ORVALEN_FONT_NAMES_NEED_STAND_INS;

// Gives Qt the stand-ins (windows/SystemFontNames_windows.cpp).
void UseFontStandIns();

// The font names as the system has them; call it as the application starts.
inline void UseSystemFontNames()
{
    if constexpr (kFontNamesNeedStandIns)
        UseFontStandIns();
}

} // namespace orvalen::platform
