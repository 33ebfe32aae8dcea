#include "command_output.h"

#include "file_reads.h"
#include "image_table.h"
#include "name_list.h"
#include "platform_file.h"
#include "rom_error.h"

#include <QDir>
#include <QFileInfo>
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

std::string cannotWrite(const std::string& output, const std::string& reason)
{
    return "cannot write " + outputName(output) + ": " + reason;
}

// What an operand names as the file system tells of it, "-" being the standard stream given.
std::optional<FileFacts> factsOfOperand(const std::string& operand, StandardStream stream)
{
    return operand == kStandardStream ? factsOfStandard(stream) : factsAt(operand);
}

// Whether a and b are one file; a file of no identity (a pipe or a device on Windows) is never
// taken for another.
bool oneFile(const std::optional<FileFacts>& a, const std::optional<FileFacts>& b)
{
    return a && b && a->identity != FileIdentity{} && a->identity == b->identity;
}

// A path spelled one way: its folder's canonical path and its name, so that "p" and "./p" are one
// before p is made. Windows takes "P" and "p." for "p" too, but not after \\?\.
QString onePathOf(const std::string& path)
{
    const QFileInfo file(QString::fromStdString(path));
    const QString folder = file.absoluteDir().canonicalPath();
    QString name = file.fileName();
#ifdef _WIN32
    if (!path.starts_with(R"(\\?\)"))
        while (name.endsWith('.') || name.endsWith(' '))
            name.chop(1);
#endif
    QString onePath = (folder.isEmpty() ? file.absolutePath() : folder) + '/' + name;
#ifdef _WIN32
    onePath = onePath.toCaseFolded();
#endif
    return onePath;
}

// Writes all the bytes into a pipe or a device, which takes them as they come.
void writeInto(Descriptor file, std::span<const char> bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const auto written = writeNext(file, bytes.data() + done, bytes.size() - done);
        if (!written)
            throw RomError("it cannot be written: " + systemReason());
        if (*written == 0)
            throw RomError("it takes no more bytes");
        done += *written;
    }
    if (!file.close())
        throw RomError("it cannot be written: " + systemReason());
}

// A new file renamed over the old one, or made where there is none, only once it is whole.
void replaceWhole(const std::string& path, std::span<const char> bytes)
{
    QSaveFile file(QString::fromStdString(path));
    // Unbuffered: Qt 6.4's commit() renames over the old file even when the last buffered bytes
    // (all of a small output) fail to reach the new one, as on a full disk. And written until a
    // write takes nothing, since only that one tells the system's reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw RomError("it cannot be opened for writing: " + file.errorString().toStdString());
    for (std::size_t done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.data() + done, static_cast<qint64>(bytes.size() - done));
        if (written <= 0)
            throw RomError("it cannot be written: " + file.errorString().toStdString());
        done += static_cast<std::size_t>(written);
    }
    if (!file.commit())
        throw RomError("it cannot be written: " + file.errorString().toStdString());
}

}

std::string outputName(std::string_view operand)
{
    return operand == kStandardStream ? "standard output" : std::string(operand);
}

void requireOtherFile(const std::string& output, std::initializer_list<std::string> inputs)
{
    const auto written = factsOfOperand(output, StandardStream::Output);
    if (!written || !written->regular)
        return;
    for (const std::string& input : inputs)
        if (oneFile(written, factsOfOperand(input, StandardStream::Input)))
            throw CommandFailure(cannotWrite(output, "it is " + inputName(input) + " itself"));
}

void requireOtherOutput(const std::string& output, const std::string& other, const std::string& otherOption)
{
    const bool bothFiles = output != kStandardStream && other != kStandardStream;
    if (output == other || oneFile(factsOfOperand(output, StandardStream::Output), factsOfOperand(other, StandardStream::Output))
        || (bothFiles && onePathOf(output) == onePathOf(other)))
        throw CommandFailure(cannotWrite(output, "it is " + outputName(other) + ", which " + otherOption
                                                     + " writes too; nothing was written"));
}

void writeOutput(const std::string& output, std::span<const char> bytes, std::ostream& standardOutput)
{
    if (output == kStandardStream) {
        standardOutput.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        standardOutput.flush();
        return;
    }
    Descriptor file = openToWriteInto(output);
    if (!file.isOpen()) {
        if (lastOpenFoundNoReader())
            throw RomError("no program has it open for reading, and a FIFO is written only while one does; nothing was written");
        if (!lastLookupFoundNothing())
            throw RomError("it cannot be opened for writing: " + systemReason());
        replaceWhole(output, bytes);
        return;
    }
    const FileFacts facts = factsOf(file);
    if (facts.folder)
        throw RomError("it is a folder");
    if (!facts.regular) {
        writeInto(std::move(file), bytes);
        return;
    }
    file.close();
    replaceWhole(output, bytes);
}

}
