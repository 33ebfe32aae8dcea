#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace mordwick {

// The most bytes an IPS patch can reach: its offsets have three bytes.
inline constexpr std::int64_t kIpsMaxSize = std::int64_t{1} << 24;

// An IPS patch that turns clean into edited: "PATCH", then records of a 3-byte big-endian offset,
// a 2-byte big-endian length (at most 65535: a longer change takes more records) and that many
// bytes, then "EOF". A record never starts at offset 0x454F46, whose three bytes read "EOF": it
// starts one byte earlier. When edited is shorter than clean, its length follows "EOF" in three
// bytes, which patchers take as the length to cut the file to. Throws RomError when edited changes
// a byte at kIpsMaxSize or past it (a new byte there too), which no offset reaches, or is shorter
// than clean and kIpsMaxSize bytes or longer, which no length to cut to holds.
std::vector<std::uint8_t> makeIpsPatch(std::span<const std::uint8_t> clean, std::span<const std::uint8_t> edited);

}
