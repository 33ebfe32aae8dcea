#include "command_output.h"

#include "image_table.h"
#include "name_list.h"
#include "platform_file.h"
#include "rom_error.h"

#include <QSaveFile>

namespace mordwick {

std::vector<std::string> spriteNames(std::span<const RecordBytes> records, const CommandLine& line,
                                     const CommandContext& context)
{
    if (const auto named = line.value("names"))
        return spriteNamesOf(records, orFail("use the sprite name list", *named, [&] { return readNameList(*named); }));
    const std::string path = context.programFolder + "/outside.txt";
    try {
        return spriteNamesOf(records, readNameList(path));
    } catch (const RomError& error) {
        // Only the editor needs the names: the table is whole without them.
        context.err << "mordwick-table: no sprite names, so they are left empty: cannot use the sprite name list " << path
                    << ": " << error.what() << '\n';
        return spriteNamesOf(records, {});
    }
}

std::vector<std::string> spriteNamesIfAny(std::span<const RecordBytes> records, const CommandLine& line,
                                          const CommandContext& context)
{
    try {
        return spriteNames(records, line, context);
    } catch (const CommandFailure&) {
        return {};
    }
}

namespace {

std::string cannotWrite(const std::string& path, const std::string& reason)
{
    return "cannot write " + path + ": " + reason;
}

}

void requireOtherFile(const std::string& output, std::initializer_list<std::string> inputs)
{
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
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) || !file.commit())
        throw RomError("it cannot be written: " + file.errorString().toStdString());
}

}
