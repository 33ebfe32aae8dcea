#include "console_text.h"

namespace mordwick {

std::size_t wholeUtf8Length(std::string_view bytes)
{
    // A sequence is at most four bytes long, so only the last three can start one cut short.
    const std::size_t size = bytes.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead lies further back
        // Leads of two, three and four bytes; anything else leads no sequence.
        const std::size_t length = byte >= 0xF5 || byte < 0xC2 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        return length > back ? size - back : size;
    }
    return size;
}

}
