#pragma once

#include <optional>

namespace mordwick {

// The offsets that a program on the accessibility bus sends are any int at all; these put them
// within a text of count characters before anything uses them.

struct TextRange {
    int start = 0;
    int end = 0;
    bool operator==(const TextRange&) const = default;
};

// An offset within 0..count.
int clampedOffset(int offset, int count);

// Both ends within 0..count; a reversed range is the empty one at its start.
TextRange clampedRange(int start, int end, int count);

// The offset that a boundary query means: -2 the cursor, -1 the end of the text, else the offset
// itself if it lies within 0..count. Nothing for any other: the query then answers no text.
std::optional<int> boundaryOffset(int offset, int count, int cursor);

}
