/*
 * Receives what one writer sends through a named pipe. The constructor creates the pipe and starts
 * a thread that waits for the writer and appends its bytes until reading fails, as it does once
 * the writer closes. takeAll() joins that thread before it touches bytes_, which has no lock, and
 * the destructor relies on it to end the thread.
 */
#include "fifo_reader.h"

#include <QDir>

#include <array>

#include <windows.h>

namespace mordwick {

namespace {

std::wstring wide(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

}

FifoReader::FifoReader(const QString& path) : path_(path)
{
    const HANDLE pipe = CreateNamedPipeW(wide(path_).c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0,
                                         1 << 16, 0, nullptr);
    handle_ = reinterpret_cast<std::intptr_t>(pipe);
    // With no pipe no thread starts, so takeAll() skips the join and returns an empty array.
    if (pipe == INVALID_HANDLE_VALUE)
        return;
    reader_ = std::thread([this, pipe] {
        // A writer that came before the wait is connected already.
        if (!ConnectNamedPipe(pipe, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED)
            return;
        std::array<char, 1 << 16> piece{};
        DWORD got = 0;
        while (ReadFile(pipe, piece.data(), static_cast<DWORD>(piece.size()), &got, nullptr))
            bytes_.append(piece.data(), static_cast<qsizetype>(got));
    });
}

FifoReader::~FifoReader()
{
    takeAll();
}

QByteArray FifoReader::takeAll()
{
    if (reader_.joinable()) {
        // Refused when the pipe's one instance has served its writer; else it ends the wait for one.
        const HANDLE own = CreateFileW(wide(path_).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (own != INVALID_HANDLE_VALUE)
            CloseHandle(own);
        reader_.join();
    }
    const auto pipe = reinterpret_cast<HANDLE>(handle_);
    if (pipe != INVALID_HANDLE_VALUE)
        CloseHandle(pipe);
    // Makes a later call, such as the destructor's, skip the close and return the same bytes.
    handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
    return bytes_;
}

QString fifoPath(const QString& /*folder*/, const QString& name)
{
    return QStringLiteral("\\\\.\\pipe\\mordwick-tests-%1-%2").arg(GetCurrentProcessId()).arg(name);
}

}
