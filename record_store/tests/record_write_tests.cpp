/*
 * Drives writeRecord and saveRecord through complete saves and through failures injected at chosen
 * calls, then compares the outcome, the order of the calls and the bytes on disk. Most tests start
 * from a SavedRecord, whose writer logs each call as well as making the write; expected results
 * come from its before bytes and the list complementingSave makes from them. After a failed write
 * the earlier ones must be undone in reverse, and bytes that could not be undone must be named in
 * the outcome. The last test replaces file access with lambdas, so that putting back and closing
 * can fail separately.
 */
#include "record_write.h"

#include "complementing_save.h"
#include "image_reader.h"
#include "open_image.h"
#include "record_table.h"
#include "rom_error.h"
#include "rom_fixture.h"

#include <QTest>

#include <map>
#include <set>
#include <vector>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

using namespace mordwick;

namespace {

constexpr int kRecord = 7;

// An image whose record kRecord has telling bytes, held open as a load holds it.
struct SavedRecord {
    // The fixture must be saved before the image is opened, since the reader opens the file at its
    // path. The bytes read last are the state that a failed save has to return to.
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
    // The returned function keeps this and a reference to calls, so both must outlive it. A call
    // is logged before inject is asked, so a refused write still counts: two good writes and a
    // failing third leave three entries.
    WriteRecordByte writer(std::vector<ByteToWrite>& calls,
                           const std::function<Injected(std::size_t call, int recordByte)>& inject = {})
    {
        return [this, &calls, inject](int recordByte, std::uint8_t value) {
            calls.push_back({recordByte, value});
            const Injected injected = inject ? inject(calls.size(), recordByte) : Injected::Nothing;
            if (injected == Injected::Failure)
                throw RomError("injected");
            // Failure throws before this write and FailureOnClosing after it, so only the second
            // leaves the new value in the file.
            image.writeByte(byteOffset(recordStart(kRecord), recordByte), value, image.reader.identity());
            if (injected == Injected::FailureOnClosing)
                throw RomUnconfirmedWriteError("injected on closing");
        };
    }

    // Members are destroyed in reverse order, so image goes before the fixture whose file it holds
    // open.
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
    void oneOpenAndOneClosePerSave();
    void cutAwayAndUnconfirmedBytesAreToldApart_data();
    void cutAwayAndUnconfirmedBytesAreToldApart();
};

void RecordWriteTests::everyByteWritten()
{
    SavedRecord saved;
    std::vector<ByteToWrite> calls;
    const auto writes = complementingSave(saved.before);

    // Given a single function, writeRecord uses it for the save and for any putting back alike.
    const RecordWriteOutcome outcome = writeRecord(writes, saved.before, saved.writer(calls));

    QCOMPARE(outcome.written, writes.size());
    QVERIFY(outcome.failure.empty());
    // Equality also shows that a successful save keeps the list's order and makes no further
    // calls.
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

    // The save has 14 writes, so a failure is tried at every position in both forms, which makes
    // 28 rows.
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
        // Only the call with this number fails; the putting back's calls have higher numbers and
        // go through.
        if (call != static_cast<std::size_t>(failing))
            return SavedRecord::Injected::Nothing;
        return onClosing ? SavedRecord::Injected::FailureOnClosing : SavedRecord::Injected::Failure;
    });

    const RecordWriteOutcome outcome = writeRecord(writes, saved.before, failingAt);

    // The failing write is not counted even if its byte reached the file: failing at 3 on closing
    // gives 2, although three bytes changed.
    QCOMPARE(outcome.written, static_cast<std::size_t>(failing - 1));
    QCOMPARE(QString::fromStdString(outcome.failure), onClosing ? "injected on closing" : "injected");
    QVERIFY(outcome.stillNew.empty());
    QVERIFY(outcome.putBackFailure.empty());
    QCOMPARE(saved.rom.fileBytes(), before);
    // The bytes that may have changed are put back, the last first, each by a write of its own.
    const int changed = onClosing ? failing : failing - 1;
    // With failing 3, the log holds writes 1 to 3 and then the putting back of 2 and 1, or of 3, 2
    // and 1 when closing failed.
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
    // Byte 10 is refused too but not expected in stillNew: it already holds its old value, so no
    // putting back is tried.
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
        // Calls 1 to 6 belong to the save, so refusals start at call 7; otherwise refusing byte 9
        // would already fail write 5.
        const bool refusedPutBack = call > 6 && refusedBytes.count(recordByte) != 0;
        return call == 6 || refusedPutBack ? SavedRecord::Injected::Failure : SavedRecord::Injected::Nothing;
    });

    const RecordWriteOutcome outcome = writeRecord(writes, saved.before, failing);

    QCOMPARE(outcome.written, std::size_t{5});
    // Putting back runs through 9, 11, 2 and 1, yet the outcome lists bytes in ascending order.
    // One refusal does not stop the rest: with 9 and 1 refused, 11 and 2 are still put back.
    QCOMPARE(outcome.stillNew, stillNew);
    QCOMPARE(outcome.putBackFailure, stillNew.empty() ? "" : "injected");
    QByteArray expected = QByteArray(reinterpret_cast<const char*>(saved.before.data()), kRecordSize);
    // A byte that could not be put back keeps the complement the save wrote, such as 0x0F where
    // 0xF0 stood; the others must have their old values.
    for (const int byte : stillNew)
        expected[byte] = static_cast<char>(~saved.before[static_cast<std::size_t>(byte)]);
    QCOMPARE(saved.rom.recordOnDisk(kRecord), expected);
    // The six calls of the save are skipped because byte 10 does occur there, as the fourth.
    QVERIFY(std::none_of(calls.begin() + 6, calls.end(), [](const ByteToWrite& call) { return call.recordByte == 10; }));
}

void RecordWriteTests::oneOpenAndOneClosePerSave()
{
#ifdef __linux__
    SavedRecord saved;
    const auto writes = complementingSave(saved.before);
    // Nonblocking, so that the read loop below ends once the queue is empty instead of waiting for
    // another event.
    const int events = inotify_init1(IN_NONBLOCK);
    QVERIFY(events >= 0);
    // Watching starts after SavedRecord has opened the image, so that open is not counted.
    QVERIFY(inotify_add_watch(events, saved.image.path.c_str(), IN_OPEN | IN_CLOSE) >= 0);

    const RecordWriteOutcome outcome =
        saveRecord(saved.image, saved.image.reader.identity(), recordStart(kRecord), writes, saved.before);

    QVERIFY(outcome.failure.empty());
    std::map<std::uint32_t, int> seen;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(events, buffer, sizeof buffer)) > 0;)
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            ++seen[event->mask & (IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE)];
            // Events vary in length: len counts the name bytes after the fixed part, so the step
            // must include it.
            at += sizeof(inotify_event) + event->len;
        }
    close(events);
    // Another program that reloads on a close after writing sees one change, not fourteen.
    QCOMPARE(seen[IN_OPEN], 1);
    QCOMPARE(seen[IN_CLOSE_WRITE], 1);
    QCOMPARE(seen[IN_CLOSE_NOWRITE], 0);
    // The file is read back only after the events are drained, so the fixture's own open cannot
    // enter the counts.
    QByteArray expected = QByteArray(reinterpret_cast<const char*>(saved.before.data()), kRecordSize);
    for (const ByteToWrite& write : writes)
        expected[write.recordByte] = static_cast<char>(write.value);
    QCOMPARE(saved.rom.recordOnDisk(kRecord), expected);
#else
    QSKIP("counts the file's opens and closes with inotify");
#endif
}

void RecordWriteTests::cutAwayAndUnconfirmedBytesAreToldApart_data()
{
    QTest::addColumn<bool>("closeFails");
    QTest::addColumn<std::vector<int>>("stillNew");
    QTest::addColumn<bool>("unconfirmed");

    // Write 4 (byte 10) fails; byte 11 now lies past the end of the file, bytes 1 and 2 are put back.
    QTest::newRow("closed as it should be") << false << std::vector<int>{} << false;
    QTest::newRow("the close failed") << true << std::vector<int>{1, 2} << true;
}

void RecordWriteTests::cutAwayAndUnconfirmedBytesAreToldApart()
{
    QFETCH(bool, closeFails);
    QFETCH(std::vector<int>, stillNew);
    QFETCH(bool, unconfirmed);
    // All old bytes are zero, so the save writes 0xFF and a byte put back is recognizable by its
    // 0.
    RecordBytes before{};
    const auto writes = complementingSave(before);
    std::vector<ByteToWrite> putBack;
    const auto write = [](int recordByte, std::uint8_t) {
        if (recordByte == 10)
            throw RomError("injected");
    };
    // The refusal comes before the logging, so putBack holds only the bytes that were put back: 2,
    // then 1.
    const auto putBackByte = [&](int recordByte, std::uint8_t value) {
        if (recordByte == 11)
            throw RomError("past the end", FailureKind::OutsideTheFile);
        putBack.push_back({recordByte, value});
    };
    // A failed closing leaves in doubt what was put back, so bytes 1 and 2 are then reported in
    // stillNew although their own writes succeeded.
    const auto finish = [&] {
        if (closeFails)
            throw RomUnconfirmedWriteError("injected on closing");
    };

    const RecordWriteOutcome outcome = writeRecord(writes, before, write, putBackByte, finish);

    // The first failure is the one reported, even when the closing fails after it.
    QCOMPARE(outcome.failure, std::string("injected"));
    QCOMPARE(outcome.cutAway, std::vector<int>{11});
    QCOMPARE(outcome.stillNew, stillNew);
    QCOMPARE(outcome.unconfirmed, unconfirmed);
    QCOMPARE(putBack, (std::vector<ByteToWrite>{{2, 0}, {1, 0}}));
}

QTEST_GUILESS_MAIN(RecordWriteTests)
#include "record_write_tests.moc"
