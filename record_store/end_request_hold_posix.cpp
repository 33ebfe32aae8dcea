#include "end_request_hold.h"

#include <array>
#include <atomic>
#include <cstddef>

#include <signal.h>

namespace mordwick {

namespace {

constexpr std::array<int, 3> kEndSignals{SIGTERM, SIGINT, SIGHUP};

// What each signal did before the hold, and whether the hold took it over (not when ignored).
std::array<struct sigaction, kEndSignals.size()> before{};
std::array<bool, kEndSignals.size()> taken{};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler may use only lock-free atomics");
std::atomic<int> waiting{0}; // the first signal that came during the hold, 0 for none
std::atomic<bool> holding{false};

std::size_t slotOf(int signal)
{
    std::size_t slot = 0;
    while (kEndSignals[slot] != signal)
        ++slot;
    return slot;
}

void actAsBefore(int signal)
{
    ::sigaction(signal, &before[slotOf(signal)], nullptr);
    ::raise(signal);
}

}

// Another thread may take the signal while the hold ends: one that finds the hold over acts as
// the signal did before, so none is lost.
extern "C" {
static void holdEndRequest(int signal)
{
    int none = 0;
    waiting.compare_exchange_strong(none, signal);
    if (!holding.load())
        actAsBefore(signal);
}
}

EndRequestHold::EndRequestHold()
{
    holding.store(true);
    struct sigaction hold {};
    hold.sa_handler = holdEndRequest;
    sigfillset(&hold.sa_mask);
    hold.sa_flags = SA_RESTART;
    for (std::size_t slot = 0; slot < kEndSignals.size(); ++slot) {
        ::sigaction(kEndSignals[slot], nullptr, &before[slot]);
        taken[slot] = (before[slot].sa_flags & SA_SIGINFO) != 0 || before[slot].sa_handler != SIG_IGN;
        if (taken[slot])
            ::sigaction(kEndSignals[slot], &hold, nullptr);
    }
}

EndRequestHold::~EndRequestHold()
{
    holding.store(false);
    for (std::size_t slot = 0; slot < kEndSignals.size(); ++slot)
        if (taken[slot])
            ::sigaction(kEndSignals[slot], &before[slot], nullptr);
    if (const int signal = waiting.exchange(0); signal != 0)
        ::raise(signal);
}

}
