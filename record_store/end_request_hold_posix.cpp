#include "end_request_hold.h"

#include <array>
#include <atomic>
#include <cstddef>

#include <signal.h>

namespace mordwick {

namespace {

constexpr std::array<int, 4> kEndSignals{SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// What each signal did before the hold, and whether the hold took it over (not when ignored).
std::array<struct sigaction, kEndSignals.size()> before{};
std::array<bool, kEndSignals.size()> taken{};
// What SIGXFSZ did before the hold: during it, a write past the file size limit fails (EFBIG) and
// is put back like any other, instead of ending the program part way.
struct sigaction beforeFileSizeLimit {};

static_assert(std::atomic<unsigned>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler may use only lock-free atomics");
std::atomic<unsigned> waiting{0}; // bit s: kEndSignals[s] came during the hold
std::atomic<bool> holding{false};

unsigned bitOf(std::size_t slot)
{
    return 1U << slot;
}

std::size_t slotOf(int signal)
{
    std::size_t slot = 0;
    while (kEndSignals[slot] != signal)
        ++slot;
    return slot;
}

}

// Another thread may take a signal while the hold ends: the handler or the end of the hold,
// whichever takes the signal's bit back, makes it act as it did before, so none is lost or doubled.
extern "C" {
static void holdEndRequest(int signal)
{
    const std::size_t slot = slotOf(signal);
    waiting.fetch_or(bitOf(slot));
    if (!holding.load() && (waiting.fetch_and(~bitOf(slot)) & bitOf(slot)) != 0) {
        ::sigaction(signal, &before[slot], nullptr);
        ::raise(signal);
    }
}
}

EndRequestHold::EndRequestHold()
{
    holding.store(true);
    struct sigaction hold {};
    hold.sa_handler = holdEndRequest;
    sigfillset(&hold.sa_mask);
    hold.sa_flags = SA_RESTART;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &beforeFileSizeLimit);
    // Taken over in one call each; one that the program ignores gets its ignoring back at once.
    for (std::size_t slot = 0; slot < kEndSignals.size(); ++slot) {
        ::sigaction(kEndSignals[slot], &hold, &before[slot]);
        taken[slot] = (before[slot].sa_flags & SA_SIGINFO) != 0 || before[slot].sa_handler != SIG_IGN;
        if (!taken[slot])
            ::sigaction(kEndSignals[slot], &before[slot], nullptr);
    }
}

EndRequestHold::~EndRequestHold()
{
    ::sigaction(SIGXFSZ, &beforeFileSizeLimit, nullptr);
    holding.store(false);
    for (std::size_t slot = 0; slot < kEndSignals.size(); ++slot)
        if (taken[slot])
            ::sigaction(kEndSignals[slot], &before[slot], nullptr);
    const unsigned came = waiting.exchange(0);
    for (std::size_t slot = 0; slot < kEndSignals.size(); ++slot)
        if ((came & bitOf(slot)) != 0)
            ::raise(kEndSignals[slot]);
}

}
