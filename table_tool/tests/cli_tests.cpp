// The built program as scripts run it: only data on standard output, messages on standard
// error, and the exit codes.
#include "record_table.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstdint>

#ifndef _WIN32
#include <sys/resource.h>
#endif

using namespace mordwick;

namespace {

struct Finished {
    int code;
    QByteArray out;
    QByteArray err;
};

Finished runProgram(const QStringList& arguments)
{
    QProcess program;
    program.start(QStringLiteral(TABLE_TOOL), arguments);
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        qWarning("mordwick-table did not end by itself");
    return {program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
}

}

class CliTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void standardOutputHoldsOnlyData();
    void exitCodes_data();
    void exitCodes();
    void importsStartedTogetherLeaveOneTable();
    void fileSizeLimitLeavesTheTableWhole();

private:
    QTemporaryDir dir_;
    QString image(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
};

void CliTests::initTestCase()
{
    QVERIFY(dir_.isValid());
    QByteArray bytes(kTableEnd, '\0');
    for (const char* name : {"a.smc", "b.smc"}) {
        QFile file(image(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        bytes[qsizetype{kTableStart} + RecordByte::MoveNumber] = 1;
    }
}

void CliTests::standardOutputHoldsOnlyData()
{
    for (const char* format : {"tsv", "json"}) {
        const Finished shown = runProgram({"export", image("a.smc"), "--format", format});
        QCOMPARE(shown.code, 0);
        QVERIFY(shown.err.isEmpty());
        const QString written = dir_.filePath(QStringLiteral("table.") + format);
        const Finished toFile = runProgram({"export", image("a.smc"), "--format", format, "--output", written});
        QCOMPARE(toFile.code, 0);
        QVERIFY(toFile.out.isEmpty() && toFile.err.isEmpty());
        QFile file(written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(shown.out, file.readAll());
        QCOMPARE(runProgram({"import", image("b.smc"), written, "--dry-run"}).code, 1);
    }
}

void CliTests::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << QByteArray("Usage: mordwick-table") << QByteArray();
    QTest::newRow("diff, the same") << QStringList{"diff", image("a.smc"), image("a.smc")} << 0 << QByteArray() << QByteArray();
    QTest::newRow("diff, different") << QStringList{"diff", image("a.smc"), image("b.smc")} << 1
                                     << QByteArray("F8B96 Nobody: Move # 0 \xE2\x86\x92 1\n") << QByteArray();
    QTest::newRow("no command") << QStringList{} << 2 << QByteArray()
                                << QByteArray("mordwick-table: no command given\nTry 'mordwick-table --help'");
    QTest::newRow("an image that is not there") << QStringList{"info", image("c.smc")} << 2 << QByteArray()
                                                << QByteArray("mordwick-table: cannot read " + image("c.smc").toUtf8());
}

void CliTests::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const Finished run = runProgram(arguments);
    QCOMPARE(run.code, code);
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out), run.out.constData());
    QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.startsWith(err), run.err.constData());
}

// Two imports of different tables into one image at once: whichever way their reads and writes
// fall, the image ends with one of the two tables whole, and an import that did not write says
// why. Each round writes nearly every byte of the table.
void CliTests::importsStartedTogetherLeaveOneTable()
{
    std::uint32_t seed = 30;
    const auto randomImage = [&] {
        QByteArray bytes(kTableEnd, '\0');
        for (char& byte : bytes) {
            seed = seed * 1664525u + 1013904223u;
            byte = static_cast<char>(seed >> 24);
        }
        return bytes;
    };
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    const auto tableOf = [](const QByteArray& bytes) { return bytes.sliced(kTableStart, kTableEnd - kTableStart); };
    std::array<QByteArray, 2> tables;
    for (std::size_t table = 0; table < tables.size(); ++table) {
        const QByteArray source = randomImage();
        tables[table] = tableOf(source);
        write(QStringLiteral("source.smc"), source);
        write(QStringLiteral("table%1.tsv").arg(table), runProgram({"export", image("source.smc")}).out);
    }
    for (int round = 0; round < 10; ++round) {
        write(QStringLiteral("target.smc"), randomImage());
        std::array<QProcess, 2> imports;
        for (std::size_t table = 0; table < imports.size(); ++table)
            imports[table].start(QStringLiteral(TABLE_TOOL),
                                 {"import", image("target.smc"), dir_.filePath(QStringLiteral("table%1.tsv").arg(table))});
        int written = 0;
        for (QProcess& import : imports) {
            QVERIFY(import.waitForFinished(60000));
            const QByteArray err = import.readAllStandardError();
            if (import.exitCode() == 0) {
                ++written;
                continue;
            }
            QCOMPARE(import.exitCode(), 2);
            QVERIFY2(err.contains("when the table was read") && err.endsWith("; nothing was written\n"), err.constData());
        }
        QFile target(image("target.smc"));
        QVERIFY(target.open(QIODevice::ReadOnly));
        const QByteArray now = tableOf(target.readAll());
        QVERIFY(written >= 1);
        QVERIFY2(now == tables[0] || now == tables[1], "the image holds a mix of the two tables");
    }
}

// A file size limit (ulimit -f) inside the table: the import's write stops there, and what it wrote
// gets its old value back, instead of the program ending with part of the table written.
void CliTests::fileSizeLimitLeavesTheTableWhole()
{
#ifdef _WIN32
    QSKIP("a file size limit is POSIX's (RLIMIT_FSIZE)");
#else
    QByteArray changed(kTableEnd, '\0');
    for (qint64 at = kTableStart; at < kTableEnd; ++at)
        changed[at] = static_cast<char>(at % 251);
    QFile source(image("limit-source.smc"));
    QVERIFY(source.open(QIODevice::WriteOnly));
    QCOMPARE(source.write(changed), changed.size());
    source.close();
    QFile table(image("limit.tsv"));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write(runProgram({"export", image("limit-source.smc")}).out);
    table.close();
    QVERIFY(QFile::copy(image("a.smc"), image("limit.smc")));
    const QByteArray before = [&] {
        QFile file(image("limit.smc"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    QProcess import;
    import.setChildProcessModifier([] {
        const rlimit limit{0xFB800, 0xFB800};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    import.start(QStringLiteral(TABLE_TOOL), {"import", image("limit.smc"), image("limit.tsv")});
    QVERIFY(import.waitForFinished(60000));

    QCOMPARE(import.exitStatus(), QProcess::NormalExit);
    QCOMPARE(import.exitCode(), 2);
    const QByteArray err = import.readAllStandardError();
    QVERIFY2(err.contains("File too large; nothing was written (") && err.contains(" already written got the old value back)"),
             err.constData());
    QFile after(image("limit.smc"));
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
#endif
}

QTEST_GUILESS_MAIN(CliTests)
#include "cli_tests.moc"
