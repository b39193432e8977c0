#include "assets/AppIconImages.h"

namespace orvalen {

// None: a window without an icon of its own takes the program's icon
// resource (IDI_ICON1), and Windows picks from it the size and colour depth
// each place needs, 16 colours included, as it does for any program.
QIcon MakeAppIcon()
{
    return {};
}

} // namespace orvalen
