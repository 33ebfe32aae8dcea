#pragma once

#include <cstddef>
#include <string_view>

namespace mordwick {

// How many bytes from the start end at a whole UTF-8 sequence: the rest of a sequence that a
// write cuts in two waits for the next write. Bytes that are no UTF-8 count as whole.
std::size_t wholeUtf8Length(std::string_view bytes);

}
