// The built program as scripts run it: only data on standard output, messages on standard
// error, and the exit codes.
#include "record_table.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace mordwick;

namespace {

struct Finished {
    int code;
    QByteArray out;
    QByteArray err;
};

// Runs the tool to its end and collects both streams. A run that crashes or takes more than 60
// seconds is only warned about here; the caller still gets what there is to compare.
Finished runProgram(const QStringList& arguments)
{
    QProcess program;
    // TABLE_TOOL has to expand to a string literal, as QStringLiteral builds its string at compile
    // time.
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

private:
    // Shared by all the tests of the class and removed with it. c.smc is never made in it, which
    // is what the row for an absent image needs.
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
        // Changed only after a.smc is written, so that a.smc is all zeros and b.smc differs from
        // it in one byte, the first record's move number.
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
        // The same export to the screen and to a file has to agree byte for byte, so a stray
        // message among the data would show.
        QCOMPARE(shown.out, file.readAll());
        // The table came from a.smc and b.smc differs by one byte: exit code 1 shows that the
        // program reads back the format it has just written and finds that difference.
        QCOMPARE(runProgram({"import", image("b.smc"), written, "--dry-run"}).code, 1);
    }
}

void CliTests::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    // out and err hold how each stream has to begin; an empty one means that the stream must stay
    // empty.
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
    // Every array starts with an empty one, so startsWith alone would let unexpected output pass;
    // emptiness is asked for separately.
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out), run.out.constData());
    QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.startsWith(err), run.err.constData());
}

QTEST_GUILESS_MAIN(CliTests)
#include "cli_tests.moc"
