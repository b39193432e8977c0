#include "platform/controls/TypingLimit.h"

#include <algorithm>

namespace orvalen::platform {

FittedText FitTypedText(const QString& before, const QString& after, int cursor, int limit)
{
    cursor = std::clamp(cursor, 0, int(after.size()));
    if (limit <= 0 || after.size() <= limit)
        return {after, cursor};

    // Whatever follows the cursor was there before the edit; whatever the two
    // texts share ahead of it was kept too. The rest ahead of it is new.
    const int tail = std::min(int(after.size()) - cursor, int(before.size()));
    const int headBound = std::min(cursor, int(before.size()) - tail);
    int kept = 0;
    while (kept < headBound && before[kept] == after[kept])
        ++kept;

    const QString inserted = after.mid(kept, cursor - kept);
    int room = std::max(0, limit - (kept + tail));
    if (inserted.size() <= room)
        return {after, cursor};

    if (room > 0 && inserted[room - 1].isHighSurrogate())
        --room; // never leave half a character behind
    return {after.left(kept) + inserted.left(room) + after.right(tail), kept + room};
}

} // namespace orvalen::platform
