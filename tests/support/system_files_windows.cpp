#include "system_files.h"

#include "windows_text.h"

#include <QDir>
#include <QTest>

#include <windows.h>

namespace mordwick {

namespace {

std::wstring wide(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

}

bool systemHasFifos()
{
    return false;
}

void makeFifo(const QString&)
{
    QFAIL(kNoFifos);
}

bool renameOver(const QString& from, const QString& to)
{
    return MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool addHardLink(const QString& existing, const QString& name)
{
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

}
