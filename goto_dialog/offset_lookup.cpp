/*
 * Searches the keys from the front, in linear time, and turns the match into its index.
 */
#include "offset_lookup.h"

#include <algorithm>

namespace mordwick {

std::optional<int> findOffsetKey(std::string_view text, std::span<const std::string> keys)
{
    const auto found = std::find(keys.begin(), keys.end(), text);
    if (found == keys.end())
        return std::nullopt;
    return static_cast<int>(found - keys.begin());
}

}
