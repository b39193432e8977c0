#pragma once
// The pictures of the program icon that windows carry, as the system they
// run on wants them; AppIcon() makes them once per application.

#include <QIcon>

namespace orvalen {

QIcon MakeAppIcon();

}  // namespace orvalen
