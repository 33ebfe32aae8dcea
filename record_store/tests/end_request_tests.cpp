// A request from outside to end the program (a POSIX signal) while a save writes: the record is
// written whole, or put back whole, before the program ends.
#include "complementing_save.h"
#include "record_table.h"
#include "rom_fixture.h"

#include <QProcess>
#include <QTest>

#include <algorithm>

#include <signal.h>
#include <sys/resource.h>

using namespace mordwick;

namespace {

constexpr int kRecord = 7;

}

class EndRequestTests : public QObject {
    Q_OBJECT

private slots:
    void endRequestWaitsForTheWholeRecord_data();
    void endRequestWaitsForTheWholeRecord();
};

void EndRequestTests::endRequestWaitsForTheWholeRecord_data()
{
    // A program of its own saves all 14 bytes of the record, with the signal raised from inside
    // the write whose number is given (counting the putting back's too; 0: before the save).
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("raisedAt");
    QTest::addColumn<int>("failing"); // the write that fails, 0 for none
    QTest::addColumn<bool>("ignored"); // the program ignores the signal
    QTest::addColumn<bool>("written"); // else the record is as before

    QTest::newRow("SIGTERM at write 3 ends the program after write 14") << SIGTERM << 3 << 0 << false << true;
    QTest::newRow("SIGINT at write 1") << SIGINT << 1 << 0 << false << true;
    QTest::newRow("SIGHUP at write 14") << SIGHUP << 14 << 0 << false << true;
    QTest::newRow("SIGQUIT at write 5") << SIGQUIT << 5 << 0 << false << true;
    QTest::newRow("SIGTERM at write 3, write 6 fails: after the putting back") << SIGTERM << 3 << 6 << false << false;
    QTest::newRow("SIGTERM while putting back") << SIGTERM << 8 << 6 << false << false;
    QTest::newRow("SIGTERM before the save ends the program at once") << SIGTERM << 0 << 0 << false << false;
    QTest::newRow("SIGTERM ignored stays ignored") << SIGTERM << 3 << 0 << true << true;
}

void EndRequestTests::endRequestWaitsForTheWholeRecord()
{
    QFETCH(int, signal);
    QFETCH(int, raisedAt);
    QFETCH(int, failing);
    QFETCH(bool, ignored);
    QFETCH(bool, written);
    RomFixture rom;
    rom.setTellingRecord(kRecord, 1, 0);
    rom.save();
    const QByteArray before = rom.recordOnDisk(kRecord);
    RecordBytes beforeBytes{};
    std::copy(before.begin(), before.end(), beforeBytes.begin());

    QProcess save;
    // SIGQUIT's core dump is of no use here.
    save.setChildProcessModifier([] {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
    });
    save.start(QStringLiteral(SAVE_UNDER_END_REQUEST),
               {rom.path(), QString::number(kRecord), QString::number(signal), QString::number(raisedAt),
                QString::number(failing), ignored ? QStringLiteral("ignore") : QStringLiteral("default")});
    QVERIFY(save.waitForFinished(30000));

    const QByteArray said = save.readAllStandardOutput();
    if (ignored) {
        QCOMPARE(save.exitStatus(), QProcess::NormalExit);
        QCOMPARE(said, QByteArray("the save returned\n"));
    } else {
        QCOMPARE(save.exitStatus(), QProcess::CrashExit);
        QCOMPARE(save.exitCode(), signal);
        QCOMPARE(said, QByteArray());
    }
    QByteArray expected = before;
    if (written)
        for (const ByteChange& change : complementingSave(recordStart(kRecord), beforeBytes).changes())
            expected[static_cast<qsizetype>(change.offset - recordStart(kRecord))] = static_cast<char>(change.after);
    QCOMPARE(rom.recordOnDisk(kRecord), expected);
}

QTEST_GUILESS_MAIN(EndRequestTests)
#include "end_request_tests.moc"
