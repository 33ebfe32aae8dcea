/*
 * Fails the test on construction and starts no thread, so the destructor has nothing to release or
 * join.
 */
#include "blocked_fifo_opener.h"

#include "system_files.h"

#include <QTest>

namespace mordwick {

BlockedFifoOpener::BlockedFifoOpener(const QString& path, End end) : path_(path), end_(end)
{
    QTest::qFail(kNoPosixSpecialFiles, __FILE__, __LINE__);
}

BlockedFifoOpener::~BlockedFifoOpener() = default;

bool BlockedFifoOpener::waitsInOpen() const
{
    return false;
}

}
