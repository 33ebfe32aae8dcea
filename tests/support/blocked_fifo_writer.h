#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace mordwick {

// A FIFO at path and a writer (a thread of the test) blocked in its open until a reader opens the
// FIFO: what a program that feeds a pipe looks like. Whoever opens the FIFO for reading, even
// without waiting and only for a moment, releases it. POSIX only, as FIFOs are
// (systemHasPosixSpecialFiles()).
class BlockedFifoWriter {
public:
    explicit BlockedFifoWriter(const QString& path);
    // Releases the writer, if nothing did, and waits for it to end.
    ~BlockedFifoWriter();
    BlockedFifoWriter(const BlockedFifoWriter&) = delete;
    BlockedFifoWriter& operator=(const BlockedFifoWriter&) = delete;

    // Whether the writer is inside its open, waiting for a reader, as the system tells of its
    // thread's current call. A reader's open wakes it at once, so this is false from the moment
    // anything opened the FIFO; QTRY_VERIFY it first to know that the writer has got there.
    bool waitsForReader() const;

private:
    QString path_;
    std::atomic<long> threadId_{0};
    std::thread writer_;
};

}
