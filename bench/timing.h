#pragma once

#include <chrono>
#include <functional>
#include <vector>

namespace mordwick {

// Milliseconds that one call of f takes, by the steady clock.
template <typename F>
double millisecondsOf(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The middle value (the upper one of an even count); values must not be empty.
double median(std::vector<double> values);

// Medians, in milliseconds, of the program's operation and of its floor.
struct Timed {
    double program;
    double floor;
};

// Runs each callable `repetitions` times, one after the other in turn (which of the two goes
// first alternates), so that the machine's noise hits both alike. Each callable prepares its own
// untimed state and returns the milliseconds of its timed part.
Timed timeInTurn(int repetitions, const std::function<double()>& program, const std::function<double()>& floor);

}
