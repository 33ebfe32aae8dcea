/*
 * Holds the steps that the commands share around their own work: finding sprite names, wording
 * failures and writing output files. Functions that touch files throw RomError with the bare
 * reason, and orFail puts the command's words and the path before it. requireOtherFile belongs
 * before writeOutputFile, which replaces whatever file stands at the path.
 */
#include "command_output.h"

#include "image_files.h"
#include "name_list.h"
#include "platform_file.h"
#include "record_table.h"
#include "rom_error.h"
#include "text_forms.h"

#include <QSaveFile>

namespace mordwick {

std::vector<std::string> spriteNames(std::span<const RecordBytes> records, const CommandLine& line,
                                     const CommandContext& context)
{
    const std::string path = line.value("names").value_or(context.programFolder + "/outside.txt");
    return spriteNamesOf(records, orFail("use the sprite name list", path, [&] { return readNameList(path); }));
}

std::string writeFailure(const RecordWriteOutcome& outcome, std::int64_t start)
{
    // An empty stillNew means that no byte kept its new value; putBack then tells a write that
    // never began from one that was undone.
    if (outcome.stillNew.empty()) {
        if (outcome.putBack == 0)
            return "nothing was written";
        return "nothing was written (" + std::to_string(outcome.putBack) + (outcome.putBack == 1 ? " byte" : " bytes")
               + " already written got the old value back)";
    }
    std::string places;
    for (const int byte : outcome.stillNew)
        places += (places.empty() ? "" : ", ") + placeOf(start + byte);
    return "the old values could not all be put back (" + outcome.putBackFailure + "): " + places
           + (outcome.stillNew.size() == 1 ? " holds its new value" : " hold their new values") + " now";
}

namespace {

std::string cannotWrite(const std::string& path, const std::string& reason)
{
    return "cannot write " + path + ": " + reason;
}

}

void requireOtherFile(const std::string& output, std::initializer_list<std::string> inputs)
{
    // Identities are compared, not path texts, so another spelling of an input's path is caught
    // too.
    const auto written = identityAt(output);
    if (!written)
        return;
    for (const std::string& input : inputs)
        if (identityAt(input) == written)
            throw CommandFailure(cannotWrite(output, "it is " + input + " itself"));
}

void writeOutputFile(const std::string& path, std::span<const char> bytes)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        throw RomError("it cannot be opened for writing: " + file.errorString().toStdString());
    // A short write counts as a failure like a failed commit. QSaveFile writes to a temporary file
    // and renames it in commit, so until then the old file stays as it was.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) || !file.commit())
        throw RomError("it cannot be written: " + file.errorString().toStdString());
}

}
