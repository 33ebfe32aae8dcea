#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace mordwick {

// A FIFO at path and a program's end of it (a thread of the test) blocked in its open until the
// other end is opened: a writer waits for a reader (a program that feeds a pipe), a reader for a
// writer (one that drains it). Whoever opens the other end, even without waiting and only for a
// moment, releases it. POSIX only, as FIFOs are (systemHasPosixSpecialFiles()).
class BlockedFifoOpener {
public:
    enum class End { Writer, Reader };
    BlockedFifoOpener(const QString& path, End end);
    // Releases the opener, if nothing did, and waits for it to end.
    ~BlockedFifoOpener();
    BlockedFifoOpener(const BlockedFifoOpener&) = delete;
    BlockedFifoOpener& operator=(const BlockedFifoOpener&) = delete;

    // Whether the opener is inside its open, waiting for the other end, as the system tells of
    // its thread's current call. An open of the other end wakes it at once, so this is false from
    // the moment anything opened that end; QTRY_VERIFY it first to know that it has got there.
    bool waitsInOpen() const;

private:
    QString path_;
    End end_;
    std::atomic<long> threadId_{0};
    std::thread opener_;
};

}
