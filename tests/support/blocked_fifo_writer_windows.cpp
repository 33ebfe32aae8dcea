/*
 * Fails the test on construction and starts no thread, so there is never a writer to join.
 */
#include "blocked_fifo_writer.h"

#include "system_files.h"

#include <QTest>

namespace mordwick {

BlockedFifoWriter::BlockedFifoWriter(const QString& path) : path_(path)
{
    QTest::qFail(kNoPosixSpecialFiles, __FILE__, __LINE__);
}

BlockedFifoWriter::~BlockedFifoWriter() = default;

bool BlockedFifoWriter::waitsForReader() const
{
    return false;
}

}
