#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <thread>

namespace mordwick {

// A FIFO and its reader, a thread of the test that has the FIFO open before any writer comes and
// takes in everything written to it. On Windows the FIFO is a named pipe under \\.\pipe\, which
// the reader serves to one writer.
class FifoReader {
public:
    // Makes the FIFO at path, a place that fifoPath gives.
    explicit FifoReader(const QString& path);
    // Ends the reader as takeAll() does, unless that was called.
    ~FifoReader();
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    // What was written, once writers have closed their end; a writer of the reader's own, opened
    // and closed at once, ends the reading when none came, so this never waits for one.
    QByteArray takeAll();

private:
    QString path_;
    std::intptr_t handle_;
    QByteArray bytes_;
    std::thread reader_;
};

// Where a test puts a FIFO named name: in folder on POSIX, under \\.\pipe\ on Windows, whose named
// pipes live apart from files. Nothing is made there: with no reader, a FIFO that nothing serves.
QString fifoPath(const QString& folder, const QString& name);

}
