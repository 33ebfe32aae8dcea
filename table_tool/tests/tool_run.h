#pragma once

#include "command_line.h"
#include "record_table.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <random>
#include <string>
#include <vector>

namespace mordwick {

// The companion run in the test's process, as main runs it but with its streams kept.
struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

// A folder with files in it for the commands to read and write, among them outside.txt, which
// names sprite s "Name s"; the program's folder of every run.
class ToolFolder {
public:
    ToolFolder();
    QString path(const QString& name) const { return dir_.filePath(name); }
    std::string file(const QString& name) const { return path(name).toStdString(); }
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    // Runs the command line; a line that the parser refuses fails the test.
    ToolRun run(const std::vector<std::string>& arguments) const;

private:
    QTemporaryDir dir_;
};

// Images whose every byte is random, the record table included; mt19937's output is the same
// with every standard library, so the seed names the images.
class RandomImages {
public:
    explicit RandomImages(std::uint32_t seed) : random_(seed) {}
    QByteArray next(qint64 size = kTableEnd + 4096);

private:
    std::mt19937 random_;
};

// Whether an import printed no data and told nothing on the error stream but the one line of what
// it wrote ("wrote …" or "nothing to write: …"): no warning, no problem.
bool importToldOnlyItsWrites(const ToolRun& run);

// The table's bytes in an image.
QByteArray tableBytes(const QByteArray& image);

}
