#pragma once
#include <QString>

namespace orvalen::platform {

struct FittedText {
    QString text;
    int cursor = 0;
};

// Cuts what the user just inserted so the text fits `limit` characters.
// `before` is the text ahead of the edit; `after` is the text with the
// insertion made (replacing any selection) and `cursor` right behind it.
// Characters that were already there are never removed, so a field already
// over the limit keeps its length and takes nothing more. A limit of 0 or
// less means no limit.
FittedText FitTypedText(const QString& before, const QString& after, int cursor, int limit);

} // namespace orvalen::platform
