#include "record_write.h"

#include "complementing_save.h"
#include "image_reader.h"
#include "open_image.h"
#include "record_table.h"
#include "rom_error.h"
#include "rom_fixture.h"

#include <QTest>

#include <set>
#include <vector>

using namespace mordwick;

namespace {

constexpr int kRecord = 7;

// An image whose record kRecord has telling bytes, held open as a load holds it.
struct SavedRecord {
    SavedRecord()
    {
        rom.setTellingRecord(kRecord, 1, 0);
        rom.save();
        image.path = rom.path().toStdString();
        image.reader = ImageReader::open(image.path);
        before = image.readRecord(recordStart(kRecord));
    }

    // The writes of the store. Every call, the save's and the putting back's, is kept in calls;
    // inject, given the call's number from 1 and its record byte, may make it fail.
    enum class Injected { Nothing, Failure, FailureOnClosing };
    WriteRecordByte writer(std::vector<ByteToWrite>& calls,
                           const std::function<Injected(std::size_t call, int recordByte)>& inject = {})
    {
        return [this, &calls, inject](int recordByte, std::uint8_t value) {
            calls.push_back({recordByte, value});
            const Injected injected = inject ? inject(calls.size(), recordByte) : Injected::Nothing;
            if (injected == Injected::Failure)
                throw RomError("injected");
            image.writeByte(byteOffset(recordStart(kRecord), recordByte), value, image.reader.identity());
            if (injected == Injected::FailureOnClosing)
                throw RomUnconfirmedWriteError("injected on closing");
        };
    }

    RomFixture rom;
    OpenImage image;
    RecordBytes before{};
};

}

class RecordWriteTests : public QObject {
    Q_OBJECT

private slots:
    void everyByteWritten();
    void failedWriteIsPutBack_data();
    void failedWriteIsPutBack();
    void failedPutBackIsReported_data();
    void failedPutBackIsReported();
};

void RecordWriteTests::everyByteWritten()
{
    SavedRecord saved;
    std::vector<ByteToWrite> calls;
    const auto writes = complementingSave(saved.before);

    const RecordWriteOutcome outcome = writeRecord(writes, saved.before, saved.writer(calls));

    QCOMPARE(outcome.written, writes.size());
    QVERIFY(outcome.failure.empty());
    QCOMPARE(calls, writes);
    QByteArray expected = QByteArray(reinterpret_cast<const char*>(saved.before.data()), kRecordSize);
    for (const ByteToWrite& write : writes)
        expected[write.recordByte] = static_cast<char>(write.value);
    QCOMPARE(saved.rom.recordOnDisk(kRecord), expected);
}

void RecordWriteTests::failedWriteIsPutBack_data()
{
    QTest::addColumn<int>("failing");   // 1-based, in the save's order
    QTest::addColumn<bool>("onClosing"); // the byte was handed over, then closing failed

    for (int failing = 1; failing <= 14; ++failing) {
        QTest::addRow("write %d of 14 fails", failing) << failing << false;
        QTest::addRow("write %d of 14 fails on closing", failing) << failing << true;
    }
}

void RecordWriteTests::failedWriteIsPutBack()
{
    QFETCH(int, failing);
    QFETCH(bool, onClosing);
    SavedRecord saved;
    const QByteArray before = saved.rom.fileBytes();
    const auto writes = complementingSave(saved.before);
    std::vector<ByteToWrite> calls;
    const auto failingAt = saved.writer(calls, [&](std::size_t call, int) {
        if (call != static_cast<std::size_t>(failing))
            return SavedRecord::Injected::Nothing;
        return onClosing ? SavedRecord::Injected::FailureOnClosing : SavedRecord::Injected::Failure;
    });

    const RecordWriteOutcome outcome = writeRecord(writes, saved.before, failingAt);

    QCOMPARE(outcome.written, static_cast<std::size_t>(failing - 1));
    QCOMPARE(QString::fromStdString(outcome.failure), onClosing ? "injected on closing" : "injected");
    QVERIFY(outcome.stillNew.empty());
    QVERIFY(outcome.putBackFailure.empty());
    QCOMPARE(saved.rom.fileBytes(), before);
    // The bytes that may have changed are put back, the last first, each by a write of its own.
    const int changed = onClosing ? failing : failing - 1;
    std::vector<ByteToWrite> expected(writes.begin(), writes.begin() + failing);
    for (int made = changed - 1; made >= 0; --made)
        expected.push_back({writes[static_cast<std::size_t>(made)].recordByte,
                            saved.before[static_cast<std::size_t>(writes[static_cast<std::size_t>(made)].recordByte)]});
    QCOMPARE(calls, expected);
}

void RecordWriteTests::failedPutBackIsReported_data()
{
    QTest::addColumn<std::vector<int>>("refused"); // record bytes whose putting back fails
    QTest::addColumn<std::vector<int>>("stillNew");

    QTest::newRow("none") << std::vector<int>{} << std::vector<int>{};
    QTest::newRow("one") << std::vector<int>{11} << std::vector<int>{11};
    QTest::newRow("two, given in record order") << std::vector<int>{9, 1} << std::vector<int>{1, 9};
    QTest::newRow("every one: the file takes no more writes")
        << std::vector<int>{1, 2, 9, 10, 11} << std::vector<int>{1, 2, 9, 11};
}

void RecordWriteTests::failedPutBackIsReported()
{
    QFETCH(std::vector<int>, refused);
    QFETCH(std::vector<int>, stillNew);
    SavedRecord saved;
    auto writes = complementingSave(saved.before);
    // Write 6 (byte 4) fails after bytes 1, 2, 11, 10 and 9; byte 10 is written with the value it
    // has, so it needs no putting back.
    writes[3].value = saved.before[10];
    std::vector<ByteToWrite> calls;
    const std::set<int> refusedBytes(refused.begin(), refused.end());
    const auto failing = saved.writer(calls, [&](std::size_t call, int recordByte) {
        const bool refusedPutBack = call > 6 && refusedBytes.count(recordByte) != 0;
        return call == 6 || refusedPutBack ? SavedRecord::Injected::Failure : SavedRecord::Injected::Nothing;
    });

    const RecordWriteOutcome outcome = writeRecord(writes, saved.before, failing);

    QCOMPARE(outcome.written, std::size_t{5});
    QCOMPARE(outcome.stillNew, stillNew);
    QCOMPARE(outcome.putBackFailure, stillNew.empty() ? "" : "injected");
    QByteArray expected = QByteArray(reinterpret_cast<const char*>(saved.before.data()), kRecordSize);
    for (const int byte : stillNew)
        expected[byte] = static_cast<char>(~saved.before[static_cast<std::size_t>(byte)]);
    QCOMPARE(saved.rom.recordOnDisk(kRecord), expected);
    QVERIFY(std::none_of(calls.begin() + 6, calls.end(), [](const ByteToWrite& call) { return call.recordByte == 10; }));
}

QTEST_GUILESS_MAIN(RecordWriteTests)
#include "record_write_tests.moc"
