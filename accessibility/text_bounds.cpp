/*
 * Clamps offsets and ranges into a text, and resolves the special offsets of a boundary query.
 */
#include "text_bounds.h"

#include <algorithm>

namespace mordwick {

int clampedOffset(int offset, int count)
{
    // std::clamp needs its low bound not above its high one, so a negative count is taken as 0.
    return std::clamp(offset, 0, std::max(count, 0));
}

TextRange clampedRange(int start, int end, int count)
{
    const int from = clampedOffset(start, count);
    return {from, std::max(from, clampedOffset(end, count))};
}

std::optional<int> boundaryOffset(int offset, int count, int cursor)
{
    if (offset == -2)
        offset = cursor;
    else if (offset == -1)
        offset = count;
    // Checked after the replacement, so a cursor outside 0..count gives nothing too.
    if (offset < 0 || offset > count)
        return std::nullopt;
    return offset;
}

}
