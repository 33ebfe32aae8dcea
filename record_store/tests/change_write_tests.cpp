/*
 * Drives writeParts through a save that succeeds, one that fails midway and one whose putting back
 * fails too, and checks both its report and the bytes left behind. Some tests write a real image
 * through SavedRecord, whose writer logs each call and can make it fail by its number; others hand
 * in lambdas that touch no file. The set comes from complementingSave or a literal list and is cut
 * into writes by byteByByte or writtenParts. The inotify test goes through applyChanges instead,
 * since it counts the opens and closes of a whole save.
 */
#include "change_write.h"

#include "change_apply.h"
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
// Offset of the record's first byte in the file. The tests turn file offsets into record bytes by
// subtracting it, so each set they build from it must stay inside this one record.
constexpr std::int64_t kStart = recordStart(kRecord);

// One write as the tests see it: the record byte and its value.
struct ByteWritten {
    // Counted from 0 at kStart: recordByte 10 is the byte at file offset kStart + 10.
    int recordByte;
    std::uint8_t value;
    bool operator==(const ByteWritten&) const = default;
};

// An image whose record kRecord has telling bytes, held open as a load holds it.
struct SavedRecord {
    // The order matters: the file has to be on disk before it can be opened, and before is read
    // through that handle, so it holds the record as it stood ahead of the first write.
    SavedRecord()
    {
        rom.setTellingRecord(kRecord, 1, 0);
        rom.save();
        image.path = rom.path().toStdString();
        image.reader = ImageReader::open(image.path);
        before = image.readRecord(kStart);
    }

    // The writes of the store. Every call, the save's and the putting back's, is kept in calls;
    // inject, given the call's number from 1 and its record byte, may make it fail.
    enum class Injected { Nothing, Failure, FailureOnClosing };
    // The returned function keeps this and a reference to calls, so the SavedRecord and the vector
    // must both outlive it and the SavedRecord must not move. inject is copied; left empty, no
    // call is made to fail.
    WriteBytes writer(std::vector<ByteWritten>& calls, const std::function<Injected(std::size_t call, int recordByte)>& inject = {})
    {
        return [this, &calls, inject](std::int64_t offset, std::span<const std::uint8_t> bytes, std::size_t& reached) {
            const int recordByte = static_cast<int>(offset - kStart);
            // Logged ahead of the injection, so a call that fails is in the list too and
            // calls.size() is already its number, 1 for the first. Just the first byte of the span
            // is kept, which is enough for writes made byte by byte.
            calls.push_back({recordByte, bytes[0]});
            const Injected injected = inject ? inject(calls.size(), recordByte) : Injected::Nothing;
            // Thrown before writeAlone, so the file is untouched and reached keeps the value it
            // came with.
            if (injected == Injected::Failure)
                throw RomError("injected");
            writeAlone(image, offset, bytes, reached);
            // Thrown after writeAlone, so the byte is on disk although the write counts as failed.
            // The error's type tells writeParts that the byte may have arrived and has to be put
            // back.
            if (injected == Injected::FailureOnClosing)
                throw RomUnconfirmedWriteError("injected on closing");
        };
    }
    // Putting back runs through the same write function, so its calls land in the same log, carry
    // on the same numbering and can be failed by the same inject. The count of bytes reached is
    // dropped, as one byte either arrives or throws.
    PutBackByte putBack(const WriteBytes& write)
    {
        return [write](std::int64_t offset, std::uint8_t value) {
            std::size_t reached = 0;
            write(offset, std::span(&value, 1), reached);
        };
    }

    // Declared first and so destroyed last: the handle inside image is closed before the fixture
    // goes.
    RomFixture rom;
    OpenImage image;
    RecordBytes before{};
};

// The record as it should look with the whole set on disk: the bytes from before, overlaid with
// the new value of each change. A change outside the record would index past the array.
QByteArray recordWith(const RecordBytes& before, const ChangeSet& set)
{
    QByteArray expected = QByteArray(reinterpret_cast<const char*>(before.data()), kRecordSize);
    for (const ByteChange& change : set.changes())
        expected[static_cast<qsizetype>(change.offset - kStart)] = static_cast<char>(change.after);
    return expected;
}

// Keeps the order given. The outcome's lists are compared with the result directly and come in
// rising offset order, so the callers pass record bytes in rising order.
std::vector<std::int64_t> offsetsOf(const std::vector<int>& recordBytes)
{
    std::vector<std::int64_t> offsets;
    offsets.reserve(recordBytes.size());
    for (const int byte : recordBytes)
        offsets.push_back(byteOffset(kStart, byte));
    return offsets;
}

}

class ChangeWriteTests : public QObject {
    Q_OBJECT

private slots:
    void everyByteWritten();
    void failedWriteIsPutBack_data();
    void failedWriteIsPutBack();
    void failedPutBackIsReported_data();
    void failedPutBackIsReported();
    void writtenPartsOfASet_data();
    void writtenPartsOfASet();
    void failedPartIsPutBackAsFarAsItReached_data();
    void failedPartIsPutBackAsFarAsItReached();
    void oneOpenAndOneClosePerSave();
    void cutAwayAndUnconfirmedBytesAreToldApart_data();
    void cutAwayAndUnconfirmedBytesAreToldApart();
};

void ChangeWriteTests::everyByteWritten()
{
    SavedRecord saved;
    std::vector<ByteWritten> calls;
    const ChangeSet set = complementingSave(kStart, saved.before);
    // Passed both as the write and, wrapped, as the putting back, so a stray attempt to put a byte
    // back would show up as an extra entry in calls.
    const auto write = saved.writer(calls);

    const WriteOutcome outcome = writeParts(byteByByte(set), write, saved.putBack(write));

    const std::vector<ByteChange> changes = set.changes();
    QCOMPARE(outcome.written, changes.size());
    QVERIFY(outcome.succeeded());
    // As many calls as changes means one write for each byte and nothing put back; the loop then
    // checks that they came in the set's own order.
    QCOMPARE(calls.size(), changes.size());
    for (std::size_t call = 0; call < calls.size(); ++call)
        QCOMPARE(calls[call], (ByteWritten{static_cast<int>(changes[call].offset - kStart), changes[call].after}));
    QCOMPARE(saved.rom.recordOnDisk(kRecord), recordWith(saved.before, set));
}

void ChangeWriteTests::failedWriteIsPutBack_data()
{
    QTest::addColumn<int>("failing");   // 1-based, in the save's order
    QTest::addColumn<bool>("onClosing"); // the byte was handed over, then closing failed

    // The save makes 14 writes, and each is failed in both ways, which gives 28 rows.
    for (int failing = 1; failing <= 14; ++failing) {
        QTest::addRow("write %d of 14 fails", failing) << failing << false;
        QTest::addRow("write %d of 14 fails on closing", failing) << failing << true;
    }
}

void ChangeWriteTests::failedWriteIsPutBack()
{
    QFETCH(int, failing);
    QFETCH(bool, onClosing);
    SavedRecord saved;
    const QByteArray before = saved.rom.fileBytes();
    const ChangeSet set = complementingSave(kStart, saved.before);
    std::vector<ByteWritten> calls;
    const auto failingAt = saved.writer(calls, [&](std::size_t call, int) {
        // Just the one call fails. The putting back that follows has higher numbers and goes
        // through.
        if (call != static_cast<std::size_t>(failing))
            return SavedRecord::Injected::Nothing;
        return onClosing ? SavedRecord::Injected::FailureOnClosing : SavedRecord::Injected::Failure;
    });

    const WriteOutcome outcome = writeParts(byteByByte(set), failingAt, saved.putBack(failingAt));

    // Counts the bytes written before the failure, even though they have been put back since. The
    // failing byte is left out also when it reached the disk and closing failed.
    QCOMPARE(outcome.written, static_cast<std::size_t>(failing - 1));
    QCOMPARE(QString::fromStdString(outcome.failure), onClosing ? "injected on closing" : "injected");
    QVERIFY(outcome.stillNew.empty());
    QVERIFY(outcome.putBackFailure.empty());
    // Compares the whole file, not just the record, so a byte written astray would be noticed as
    // well.
    QCOMPARE(saved.rom.fileBytes(), before);
    // The bytes that may have changed are put back, the last first, each by a write of its own.
    const int changed = onClosing ? failing : failing - 1;
    const std::vector<ByteChange> changes = set.changes();
    std::vector<ByteWritten> expected;
    expected.reserve(static_cast<std::size_t>(failing) + static_cast<std::size_t>(changed));
    // First the save's own calls, including the failing one. With failing = 3 these are three
    // entries; two bytes are then put back after a plain failure, three after a failure on
    // closing, making 5 or 6 calls.
    for (int made = 0; made < failing; ++made)
        expected.push_back({static_cast<int>(changes[static_cast<std::size_t>(made)].offset - kStart),
                            changes[static_cast<std::size_t>(made)].after});
    // Entry made of the list is also change made of the set, so the record byte can be taken from
    // the earlier entry and paired with the old value.
    for (int made = changed - 1; made >= 0; --made)
        expected.push_back({expected[static_cast<std::size_t>(made)].recordByte,
                            changes[static_cast<std::size_t>(made)].before});
    QCOMPARE(calls, expected);
}

void ChangeWriteTests::failedPutBackIsReported_data()
{
    QTest::addColumn<std::vector<int>>("refused"); // record bytes whose putting back fails
    QTest::addColumn<std::vector<int>>("stillNew");

    QTest::newRow("none") << std::vector<int>{} << std::vector<int>{};
    QTest::newRow("one") << std::vector<int>{11} << std::vector<int>{11};
    // The bytes were written in the order 1, 2, 11, 10, 9 and are put back from the last, so 9 is
    // refused before 1; the report still lists them by rising offset.
    QTest::newRow("two, given in record order") << std::vector<int>{9, 1} << std::vector<int>{1, 9};
    // Byte 10 is refused too but does not show up in stillNew: its old and new values are equal,
    // so no putting back is tried.
    QTest::newRow("every one: the file takes no more writes")
        << std::vector<int>{1, 2, 9, 10, 11} << std::vector<int>{1, 2, 9, 11};
}

void ChangeWriteTests::failedPutBackIsReported()
{
    QFETCH(std::vector<int>, refused);
    QFETCH(std::vector<int>, stillNew);
    SavedRecord saved;
    // Write 6 (byte 4) fails after bytes 1, 2, 11, 10 and 9; byte 10 is written with the value it
    // has, so it needs no putting back.
    ChangeSet set("complementing save but byte 10");
    for (ByteChange change : complementingSave(kStart, saved.before).changes()) {
        // Turned into a held byte rather than left out: byteByByte still writes it, so byte 4
        // stays the sixth call.
        if (change.offset == byteOffset(kStart, 10))
            change.after = change.before;
        set.add(change);
    }
    std::vector<ByteWritten> calls;
    const std::set<int> refusedBytes(refused.begin(), refused.end());
    const auto failing = saved.writer(calls, [&](std::size_t call, int recordByte) {
        // Calls 1 to 6 belong to the save, so a refused byte is first written without trouble and
        // fails just when it is to be put back.
        const bool refusedPutBack = call > 6 && refusedBytes.count(recordByte) != 0;
        return call == 6 || refusedPutBack ? SavedRecord::Injected::Failure : SavedRecord::Injected::Nothing;
    });

    const WriteOutcome outcome = writeParts(byteByByte(set), failing, saved.putBack(failing));

    // The held byte 10 is among the five, because here it had a write of its own.
    QCOMPARE(outcome.written, std::size_t{5});
    QCOMPARE(outcome.stillNew, offsetsOf(stillNew));
    QCOMPARE(outcome.putBackFailure, stillNew.empty() ? "" : "injected");
    QByteArray expected = QByteArray(reinterpret_cast<const char*>(saved.before.data()), kRecordSize);
    // The complementing save wrote the inverted value, so that is what a byte that could not be
    // put back still holds. The cast drops the high bits that ~ adds: 0x0F becomes 0xF0.
    for (const int byte : stillNew)
        expected[byte] = static_cast<char>(~saved.before[static_cast<std::size_t>(byte)]);
    QCOMPARE(saved.rom.recordOnDisk(kRecord), expected);
    // Skips the save's six calls and looks at the putting back alone.
    QVERIFY(std::none_of(calls.begin() + 6, calls.end(), [](const ByteWritten& call) { return call.recordByte == 10; }));
}

void ChangeWriteTests::writtenPartsOfASet_data()
{
    // Each change as {offset, before, after}, added in this order; each part as its offset and length.
    QTest::addColumn<std::vector<ByteChange>>("changes");
    QTest::addColumn<std::vector<std::pair<std::int64_t, std::size_t>>>("parts");

    using Parts = std::vector<std::pair<std::int64_t, std::size_t>>;
    QTest::newRow("nothing") << std::vector<ByteChange>{} << Parts{};
    QTest::newRow("only held bytes") << std::vector<ByteChange>{{10, 1, 1}, {11, 2, 2}} << Parts{};
    QTest::newRow("side by side, rising") << std::vector<ByteChange>{{10, 0, 1}, {11, 0, 1}, {12, 0, 1}} << Parts{{10, 3}};
    // A run grows just towards higher offsets. Joining falling ones would change the order in
    // which the set asks for its bytes to be written.
    QTest::newRow("falling offsets are writes of their own")
        << std::vector<ByteChange>{{12, 0, 1}, {11, 0, 1}, {10, 0, 1}} << Parts{{12, 1}, {11, 1}, {10, 1}};
    QTest::newRow("a gap ends a run") << std::vector<ByteChange>{{10, 0, 1}, {12, 0, 1}} << Parts{{10, 1}, {12, 1}};
    // The held byte 11 is written along with its neighbours so that 10 to 12 stay one write; 9 and
    // 13 would lengthen it for nothing.
    QTest::newRow("held bytes at the ends left out, between kept")
        << std::vector<ByteChange>{{9, 5, 5}, {10, 0, 1}, {11, 7, 7}, {12, 0, 1}, {13, 3, 3}} << Parts{{10, 3}};
    QTest::newRow("a run of held bytes alone is dropped")
        << std::vector<ByteChange>{{10, 0, 1}, {20, 4, 4}, {21, 4, 4}, {30, 0, 1}} << Parts{{10, 1}, {30, 1}};
}

void ChangeWriteTests::writtenPartsOfASet()
{
    using Parts = std::vector<std::pair<std::int64_t, std::size_t>>;
    QFETCH(std::vector<ByteChange>, changes);
    QFETCH(Parts, parts);
    ChangeSet set("test");
    for (const ByteChange& change : changes)
        set.add(change);

    Parts found;
    for (const RunPart& part : writtenParts(set))
        found.emplace_back(part.offset(), part.count);
    QCOMPARE(found, parts);
    // Cutting the set into parts must leave it whole, held bytes included.
    QCOMPARE(set.changes(), changes);
}

void ChangeWriteTests::failedPartIsPutBackAsFarAsItReached_data()
{
    QTest::addColumn<int>("reached"); // of the part's three bytes, before the failure
    QTest::addColumn<bool>("onClosing");
    QTest::addColumn<std::vector<std::int64_t>>("putBack");

    QTest::newRow("refused before any byte") << 0 << false << std::vector<std::int64_t>{};
    QTest::newRow("its first byte taken, a full disk then") << 1 << false << std::vector<std::int64_t>{10};
    QTest::newRow("the held byte taken too") << 2 << false << std::vector<std::int64_t>{10};
    // reached stays 0 here, yet both changed bytes are put back: a failure on closing counts as
    // the whole part having been taken, whatever the count says.
    QTest::newRow("all taken, then closing failed") << 0 << true << std::vector<std::int64_t>{12, 10};
}

void ChangeWriteTests::failedPartIsPutBackAsFarAsItReached()
{
    // A write of many bytes may reach the file in part before it fails: the bytes that it changed
    // are put back, those it holds or never reached are left alone.
    QFETCH(int, reached);
    QFETCH(bool, onClosing);
    QFETCH(std::vector<std::int64_t>, putBack);
    ChangeSet set("test");
    // writtenParts makes two parts of this: offsets 10 to 12 with the held 11 in between, and 20
    // alone. The first one fails, so 20 is not to be put back.
    for (const ByteChange& change : std::vector<ByteChange>{{10, 0, 1}, {11, 5, 5}, {12, 0, 2}, {20, 0, 3}})
        set.add(change);
    const auto write = [&](std::int64_t offset, std::span<const std::uint8_t>, std::size_t& taken) {
        if (offset != 10)
            return;
        taken = static_cast<std::size_t>(reached);
        if (onClosing)
            throw RomUnconfirmedWriteError("injected on closing");
        throw RomError("injected");
    };
    std::vector<std::int64_t> putBackAt;
    const auto putBackByte = [&](std::int64_t offset, std::uint8_t value) {
        // The changed bytes were 0 before. Putting back the held byte 11 would arrive with 5 and
        // fail here.
        QCOMPARE(value, std::uint8_t{0});
        putBackAt.push_back(offset);
    };

    const WriteOutcome outcome = writeParts(writtenParts(set), write, putBackByte);

    QCOMPARE(outcome.written, std::size_t{0});
    QCOMPARE(putBackAt, putBack);
    QCOMPARE(outcome.putBack, putBack.size());
}

void ChangeWriteTests::oneOpenAndOneClosePerSave()
{
#ifdef __linux__
    SavedRecord saved;
    const ChangeSet set = complementingSave(kStart, saved.before);
    // Non-blocking, so that the read loop below ends once the queue is empty instead of waiting
    // for another event. The watch starts after SavedRecord has opened its own handle, which
    // therefore is not counted.
    const int events = inotify_init1(IN_NONBLOCK);
    QVERIFY(events >= 0);
    QVERIFY(inotify_add_watch(events, saved.image.path.c_str(), IN_OPEN | IN_CLOSE) >= 0);

    const WriteOutcome outcome = applyChanges(saved.image, saved.image.reader.identity(), set);

    QVERIFY(outcome.succeeded());
    std::map<std::uint32_t, int> seen;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(events, buffer, sizeof buffer)) > 0;)
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // The mask may carry other bits, so it is cut down to the three kinds that are
            // counted.
            ++seen[event->mask & (IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE)];
            // Events vary in length: a name of len bytes may follow the fixed part, and the next
            // event starts behind it.
            at += sizeof(inotify_event) + event->len;
        }
    // Closed before recordOnDisk reads the file below, so that access cannot enter the counts.
    close(events);
    // Another program that reloads on a close after writing sees one change, not fourteen.
    QCOMPARE(seen[IN_OPEN], 1);
    QCOMPARE(seen[IN_CLOSE_WRITE], 1);
    QCOMPARE(seen[IN_CLOSE_NOWRITE], 0);
    QCOMPARE(saved.rom.recordOnDisk(kRecord), recordWith(saved.before, set));
#else
    QSKIP("counts the file's opens and closes with inotify");
#endif
}

void ChangeWriteTests::cutAwayAndUnconfirmedBytesAreToldApart_data()
{
    QTest::addColumn<bool>("closeFails");
    QTest::addColumn<std::vector<int>>("stillNew");
    QTest::addColumn<bool>("unconfirmed");

    // Write 4 (byte 10) fails; byte 11 now lies past the end of the file, bytes 1 and 2 are put back.
    QTest::newRow("closed as it should be") << false << std::vector<int>{} << false;
    // The close failing casts doubt on what was put back before it, so bytes 1 and 2 are reported
    // as still new although both calls went through. Byte 11 stays under cutAway.
    QTest::newRow("the close failed") << true << std::vector<int>{1, 2} << true;
}

void ChangeWriteTests::cutAwayAndUnconfirmedBytesAreToldApart()
{
    QFETCH(bool, closeFails);
    QFETCH(std::vector<int>, stillNew);
    QFETCH(bool, unconfirmed);
    // All old values are 0, so each byte put back must come with 0. No file is involved.
    const ChangeSet set = complementingSave(kStart, RecordBytes{});
    std::vector<ByteWritten> putBack;
    const auto write = [](std::int64_t offset, std::span<const std::uint8_t>, std::size_t&) {
        if (offset == byteOffset(kStart, 10))
            throw RomError("injected");
    };
    const auto putBackByte = [&](std::int64_t offset, std::uint8_t value) {
        // The failure kind is what sorts byte 11 into cutAway rather than stillNew: a byte beyond
        // the end of the file no longer exists and cannot hold the new value.
        if (offset == byteOffset(kStart, 11))
            throw RomError("past the end", FailureKind::OutsideTheFile);
        putBack.push_back({static_cast<int>(offset - kStart), value});
    };
    const auto finish = [&] {
        if (closeFails)
            throw RomUnconfirmedWriteError("injected on closing");
    };

    const WriteOutcome outcome = writeParts(byteByByte(set), write, putBackByte, finish);

    // The first failure is the one reported; a close that fails afterwards does not replace it but
    // shows in unconfirmed.
    QCOMPARE(outcome.failure, std::string("injected"));
    QCOMPARE(outcome.cutAway, offsetsOf({11}));
    QCOMPARE(outcome.stillNew, offsetsOf(stillNew));
    QCOMPARE(outcome.unconfirmed, unconfirmed);
    // The same in both rows: the refused byte 11 does not stop the putting back, which goes on
    // with 2 and then 1.
    QCOMPARE(putBack, (std::vector<ByteWritten>{{2, 0}, {1, 0}}));
}

// The class with Q_OBJECT is defined in a .cpp, so the output of moc has to be included after it.
QTEST_GUILESS_MAIN(ChangeWriteTests)
#include "change_write_tests.moc"
