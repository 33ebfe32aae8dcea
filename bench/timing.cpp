/*
 * Turns repeated timings into medians. Both callables first run a few rounds whose results are
 * dropped, then the recorded rounds alternate which of them goes first.
 */
#include "timing.h"

#include <algorithm>

namespace mordwick {

namespace {

// Caches, allocators and lazily built Qt state settle on the first calls.
constexpr int kWarmUpRounds = 3;

}

double median(std::vector<double> values)
{
    // Of 4 values this is index 2, the third smallest. nth_element puts the right value there
    // without sorting the rest, and reorders just this function's own copy.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

Timed timeInTurn(int repetitions, const std::function<double()>& program, const std::function<double()>& floor)
{
    for (int round = 0; round < kWarmUpRounds; ++round) {
        program();
        floor();
    }
    std::vector<double> programTimes;
    std::vector<double> floorTimes;
    programTimes.reserve(static_cast<std::size_t>(repetitions));
    floorTimes.reserve(static_cast<std::size_t>(repetitions));
    for (int round = 0; round < repetitions; ++round) {
        if (round % 2 == 0) {
            programTimes.push_back(program());
            floorTimes.push_back(floor());
        } else {
            floorTimes.push_back(floor());
            programTimes.push_back(program());
        }
    }
    return {median(std::move(programTimes)), median(std::move(floorTimes))};
}

}
