#include "random_pick.h"

#include "record_table.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>

namespace mordwick {

int randomPickIndex(double scaled)
{
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const auto n = static_cast<std::int32_t>(std::nearbyint(scaled));
    return n % kLastRecord;
}

int drawRandomRecordIndex()
{
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    // 24 random bits make every float from 0 up to, never reaching, 1 equally likely.
    const float r = static_cast<float>(generator() >> 8) * 0x1p-24f;
    // A float times 1,000,000 is exact in a double, so only the rounding step rounds.
    return randomPickIndex(static_cast<double>(r) * 1'000'000.0);
}

}
