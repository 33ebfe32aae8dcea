/*
 * Carries out the fixtures' file operations with Win32 calls, turning Qt paths into native wide
 * strings first. Where Windows gives no direct answer, it tries the matter out: a deleted file is
 * looked up while still open, and a file in use is told by a refused open.
 */
#include "system_files.h"

#include "windows_text.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

namespace mordwick {

namespace {

std::wstring wide(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

}

bool systemHasPosixSpecialFiles()
{
    return false;
}

bool deletedNamesStayWhileOpen()
{
    // Static, so the trial with a real file runs once and later calls reuse its answer.
    static const bool stay = [] {
        QTemporaryDir dir;
        const std::wstring path = wide(dir.filePath(QStringLiteral("deleted")));
        // Without FILE_SHARE_DELETE the delete below would be refused while this handle is open,
        // and the trial would show nothing.
        const HANDLE held = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, CREATE_NEW, 0, nullptr);
        DeleteFileW(path.c_str());
        // Only "file not found" means the name is free; a name waiting for its deletion fails with
        // another error and counts as still there.
        const bool named = GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES
                           || GetLastError() != ERROR_FILE_NOT_FOUND;
        CloseHandle(held);
        return named;
    }();
    return stay;
}

void makeFifo(const QString&)
{
    QFAIL(kNoPosixSpecialFiles);
}

bool renameOver(const QString& from, const QString& to)
{
    // How a Windows program puts a new file in the place of one that may be open: a plain rename
    // (MoveFileExW) refuses a target that any handle holds open.
    return ReplaceFileW(wide(to).c_str(), wide(from).c_str(), nullptr, 0, nullptr, nullptr) != 0;
}

bool addHardLink(const QString& existing, const QString& name)
{
    // The new name comes first here, the reverse of this function's own parameters.
    return CreateHardLinkW(wide(name).c_str(), wide(existing).c_str(), nullptr) != 0;
}

int openDescriptorsTo(const QString& path)
{
    const HANDLE alone = CreateFileW(wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (alone != INVALID_HANDLE_VALUE) {
        CloseHandle(alone);
        return 0;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION ? 1 : 0;
}

QString nothingThereReason()
{
    return QString::fromStdString(systemMessage(ERROR_FILE_NOT_FOUND));
}

QString noFolderThereReason()
{
    return QString::fromStdString(systemMessage(ERROR_PATH_NOT_FOUND));
}

}
