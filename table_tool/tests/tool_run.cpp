#include "tool_run.h"

#include "commands.h"
#include "rom_fixture.h"

#include <QFile>
#include <QTest>

#include <sstream>

namespace mordwick {

ToolFolder::ToolFolder()
{
    if (!dir_.isValid())
        qFatal("no temporary folder: %s", qPrintable(dir_.errorString()));
    writeNameList(dir_.path(), numberedNameList(928));
}

void ToolFolder::write(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ToolFolder::read(const QString& name) const
{
    return fileBytesAt(path(name));
}

ToolRun ToolFolder::run(const std::vector<std::string>& arguments) const
{
    std::ostringstream out;
    std::ostringstream err;
    const CommandContext context{out, err, dir_.path().toStdString()};
    ToolRun run{kExitFailure, {}, {}};
    try {
        // Parsing comes before runCommand is entered, so a refused line leaves kExitFailure and
        // two empty texts.
        run.code = runCommand(parseCommandLine(arguments), context);
    } catch (const UsageError& error) {
        qWarning("refused command line: %s", error.what());
    }
    run.out = out.str();
    run.err = err.str();
    return run;
}

QByteArray RandomImages::next(qint64 size)
{
    QByteArray image(size, '\0');
    // Each byte takes the low 8 bits of one generator output, so a second image continues the
    // sequence instead of repeating the first.
    for (char& byte : image)
        byte = static_cast<char>(random_());
    return image;
}

QByteArray tableBytes(const QByteArray& image)
{
    // kTableEnd is exclusive; an image that ends earlier gives fewer bytes.
    return image.mid(kTableStart, kTableEnd - kTableStart);
}

bool importToldOnlyItsWrites(const ToolRun& run)
{
    const std::string& told = run.err;
    const bool oneLine = !told.empty() && told.find('\n') == told.size() - 1;
    return run.out.empty() && oneLine
           && (told.starts_with("mordwick-table: wrote ") || told.starts_with("mordwick-table: nothing to write: "));
}

}
