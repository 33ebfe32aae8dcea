/*
 * Waits for the lock by trying it about once a millisecond, on a clock that never jumps.
 */
#include "appending_file.h"

#include "rom_error.h"

#include <chrono>
#include <thread>

namespace mordwick {

void AppendingFile::lock()
{
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::milliseconds(kHistoryLockWaitMilliseconds);
    while (!tryLock()) {
        // Looked at only after a failed try, so that a free lock is never refused.
        if (Clock::now() >= giveUp)
            throw RomError("another program is writing it: it stayed locked for "
                           + std::to_string(kHistoryLockWaitMilliseconds / 1000) + " s");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}
