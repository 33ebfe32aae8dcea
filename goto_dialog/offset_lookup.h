#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <span>

namespace mordwick {

// The index of the first key equal to text: the whole text against the whole key, upper and
// lower case distinct, nothing trimmed. None when no key is equal.
std::optional<int> findOffsetKey(std::string_view text, std::span<const std::string> keys);

}
