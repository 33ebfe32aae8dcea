/*
 * Checks, word for word, the messages for a write that failed and for one refused because of
 * changes. Each data row describes an outcome by record bytes; failedWrite() turns these into the
 * file offsets that a WriteOutcome holds, and the test compares the message made from it with the
 * row's text. No file is touched: the outcomes are filled in by hand, so states that are hard to
 * bring about on a disk can be tested too. The rows for refused changes need no outcome, only
 * numbered lines.
 */
#include "messages.h"

#include "record_table.h"

#include <QTest>

#include <vector>

using namespace mordwick;

namespace {

// The file offsets of bytes of the record at F8B96, in a file whose ROM starts at romStart.
std::vector<std::int64_t> offsetsInRecord(const std::vector<int>& bytes, std::int64_t romStart)
{
    // With romStart 512 (hex 200), byte 1 becomes 200 + F8B96 + 1 = F8D97, the file offset that
    // the copier header rows of writeFailure_data() expect.
    std::vector<std::int64_t> offsets;
    offsets.reserve(bytes.size());
    for (const int byte : bytes)
        offsets.push_back(romStart + kTableStart + byte);
    return offsets;
}

// A write of the record at F8B96 that failed "for the reason": bytes given as record bytes; the
// putting back failed for putBackFailure when bytes still hold new values and the close did not fail.
WriteOutcome failedWrite(int putBack, const std::vector<int>& stillNew, const std::vector<int>& cutAway, bool unconfirmed,
                         const std::string& putBackFailure, std::int64_t romStart = 0)
{
    // The kind is left as WriteOutcome sets it; saveFailed() chooses it afterwards, because there
    // it decides the wording.
    WriteOutcome outcome;
    outcome.failure = "the reason";
    outcome.putBack = static_cast<std::size_t>(putBack);
    outcome.stillNew = offsetsInRecord(stillNew, romStart);
    outcome.cutAway = offsetsInRecord(cutAway, romStart);
    outcome.unconfirmed = unconfirmed;
    // A reason for a failed putting back belongs only to bytes known to hold new values. After a
    // failed close stillNew lists bytes whose state is unknown, so the reason stays empty.
    if (!stillNew.empty() && !unconfirmed)
        outcome.putBackFailure = putBackFailure;
    return outcome;
}

}

// saveFailed names bytes by their number in the record, for one record shown to the user;
// writeFailure names them by offset, with the ROM offset added when a copier header makes the two
// differ.
class MessagesTests : public QObject {
    Q_OBJECT

private slots:
    void saveFailed_data();
    void saveFailed();
    void writeFailure_data();
    void writeFailure();
    void refusedForChanges_data();
    void refusedForChanges();
};

void MessagesTests::saveFailed_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<int>("putBack");
    QTest::addColumn<std::vector<int>>("stillNew");
    QTest::addColumn<std::vector<int>>("cutAway");
    QTest::addColumn<bool>("unconfirmed");
    QTest::addColumn<QString>("message");

    // The rows share these openings, so a change of wording has to be made here as well as in the
    // message itself.
    const QString failed = QStringLiteral("Record F8B96 could not be saved to /roms/game.smc: the reason.\n\n");
    const QString replacedImage =
        QStringLiteral("Record F8B96 could not be saved: /roms/game.smc was replaced or removed since the record "
                       "was shown (the reason). Pick the record again to show the file as it is now.\n\n");
    // %1 takes either nothing or movedAway, and %2 the list of bytes. There is no blank before %1
    // because movedAway brings its own; with an empty %1 the text runs on as "the record now
    // hold".
    const QString putBackFailed = QStringLiteral(
        "Putting back the bytes already written failed too (it cannot be opened for writing: Permission denied). "
        "These bytes of the record%1 now hold the new values: %2. The others hold what they held before the save.");
    const QString movedAway = QStringLiteral(" in the file that another program moved away from /roms/game.smc");
    const std::vector<int> none;
    // With no byte put back and none left new, the message must not speak of putting back at all;
    // the next row, with 3 put back, must.
    QTest::newRow("the first write failed") << false << 0 << none << none << false << failed + "Nothing was saved.";
    QTest::newRow("a later write failed, the bytes before it put back")
        << false << 3 << none << none << false << failed + "Nothing was saved: the bytes already written were put back.";
    // The sentence stays in the plural for a single byte. This row and the two after it cover the
    // list's three forms: "11", "1 and 2", "1, 2 and 11".
    QTest::newRow("one byte not put back") << false << 2 << std::vector<int>{11} << none << false
                                           << failed + putBackFailed.arg("", "11");
    QTest::newRow("two bytes not put back") << false << 0 << std::vector<int>{1, 2} << none << false
                                            << failed + putBackFailed.arg("", "1 and 2");
    QTest::newRow("three bytes not put back") << false << 1 << std::vector<int>{1, 2, 11} << none << false
                                              << failed + putBackFailed.arg("", "1, 2 and 11");
    // A replaced image gets its own opening, which gives the reason in brackets and asks the user
    // to pick the record again.
    QTest::newRow("the image replaced at the first write")
        << true << 0 << none << none << false << replacedImage + "Nothing was saved.";
    // The bytes written before the replacement went into the file that was moved away, so the
    // message has to say that the putting back happened there and not at the path.
    QTest::newRow("the image replaced between writes, the moved file put back")
        << true << 2 << none << none << false
        << replacedImage + "Nothing was saved: the bytes already written" + movedAway + " were put back.";
    QTest::newRow("the image replaced between writes, the moved file not put back")
        << true << 0 << std::vector<int>{1, 2} << none << false << replacedImage + putBackFailed.arg(movedAway, "1 and 2");
    // Bytes that were cut away can't be put back, yet they don't hold new values either. They are
    // told of in a sentence of their own, after the one for the 2 bytes put back.
    QTest::newRow("the file cut short before bytes already written")
        << false << 2 << none << std::vector<int>{9, 10} << false
        << failed + "Nothing was saved: the bytes already written were put back. Bytes 9 and 10 of the record are no "
                    "longer in the file: another program cut it short before them.";
    // Here stillNew is not a list of bytes known to be new: the message may only say that it can't
    // be told.
    QTest::newRow("the close failed after the writes")
        << false << 0 << std::vector<int>{1, 4} << none << true
        << failed + "Closing the file failed, so whether these bytes of the record hold the new values cannot be "
                    "told: 1 and 4. The others hold what they held before the save.";
}

void MessagesTests::saveFailed()
{
    QFETCH(bool, replaced);
    QFETCH(int, putBack);
    QFETCH(std::vector<int>, stillNew);
    QFETCH(std::vector<int>, cutAway);
    QFETCH(bool, unconfirmed);
    QFETCH(QString, message);
    // romStart is left at 0, so kTableStart is the record's start in the file as well, and offset
    // F8B97 is named as byte 1.
    WriteOutcome outcome = failedWrite(putBack, stillNew, cutAway, unconfirmed,
                                       "it cannot be opened for writing: Permission denied");
    // The kind has to be set before the message is made, since it selects between the two
    // openings.
    outcome.kind = replaced ? FailureKind::Replaced : FailureKind::Unusable;

    QCOMPARE(QString::fromStdString(message::saveFailed("F8B96", "/roms/game.smc", kTableStart, outcome)), message);
}

// Offsets are written in hex and record bytes in decimal. Without a copier header the file offset
// and the ROM offset are the same, so one number is given; with one, both are.
void MessagesTests::writeFailure_data()
{
    QTest::addColumn<int>("putBack");
    QTest::addColumn<std::vector<int>>("stillNew");
    QTest::addColumn<std::vector<int>>("cutAway");
    QTest::addColumn<bool>("unconfirmed");
    QTest::addColumn<qint64>("romStart");
    QTest::addColumn<QString>("message");

    const std::vector<int> none;
    QTest::newRow("the first write failed") << 0 << none << none << false << qint64{0} << "nothing was written";
    // The count is in the singular here: "1 byte", not "1 bytes".
    QTest::newRow("a later write failed, one byte put back")
        << 1 << none << none << false << qint64{0} << "nothing was written (1 byte already written got the old value back)";
    QTest::newRow("two bytes not put back")
        << 0 << std::vector<int>{1, 2} << none << false << qint64{0}
        << "the old values could not all be put back (it cannot be written: No space left on device): offset F8B97 "
           "(byte 1 of record F8B96), offset F8B98 (byte 2 of record F8B96) hold their new values now";
    // The wording for an uncertain byte: F8B96 + 4 = F8B9A. Since nothing is known to be new, no
    // reason for a failed putting back appears.
    QTest::newRow("every byte written, then the close failed")
        << 0 << std::vector<int>{4} << none << true << qint64{0}
        << "closing the file failed, so whether offset F8B9A (byte 4 of record F8B96) holds its new value cannot be "
           "told; the others hold their old values";
    // Byte 16 is hex 10, so its offset is F8B96 + 10 = F8BA6. That it was cut away is added after
    // the sentence on what was put back.
    QTest::newRow("the file cut short before a byte already written")
        << 1 << none << std::vector<int>{16} << false << qint64{0}
        << "nothing was written (1 byte already written got the old value back); offset F8BA6 (byte 16 of record "
           "F8B96) is no longer in the file: another program cut it short";
    // The 512 bytes of header are hex 200: ROM offset F8B97 lies at file offset F8D97. The record
    // keeps its ROM name, F8B96.
    QTest::newRow("after a copier header, two bytes not put back")
        << 0 << std::vector<int>{1, 2} << none << false << qint64{512}
        << "the old values could not all be put back (it cannot be written: No space left on device): file offset "
           "F8D97 (ROM offset F8B97, byte 1 of record F8B96), file offset F8D98 (ROM offset F8B98, byte 2 of record "
           "F8B96) hold their new values now";
    QTest::newRow("after a copier header, cut short")
        << 1 << none << std::vector<int>{16} << false << qint64{512}
        << "nothing was written (1 byte already written got the old value back); file offset F8DA6 (ROM offset "
           "F8BA6, byte 16 of record F8B96) is no longer in the file: another program cut it short";
}

void MessagesTests::writeFailure()
{
    QFETCH(int, putBack);
    QFETCH(std::vector<int>, stillNew);
    QFETCH(std::vector<int>, cutAway);
    QFETCH(bool, unconfirmed);
    QFETCH(qint64, romStart);
    QFETCH(QString, message);
    // The same romStart goes into the offsets and into the message. If the two differed, the ROM
    // offsets and the record byte in the text would be wrong.
    const WriteOutcome outcome =
        failedWrite(putBack, stillNew, cutAway, unconfirmed, "it cannot be written: No space left on device", romStart);

    QCOMPARE(QString::fromStdString(message::writeFailure(outcome, romStart)), message);
}

// Five is the limit of named changes. Exactly five get no "and 0 more"; of seven, five are named
// and 7 - 5 = 2 are counted.
void MessagesTests::refusedForChanges_data()
{
    QTest::addColumn<int>("changes");
    QTest::addColumn<QString>("message");

    QTest::newRow("one") << 1 << "change 1; nothing was written";
    QTest::newRow("five, all named") << 5 << "change 1; change 2; change 3; change 4; change 5; nothing was written";
    QTest::newRow("seven, five named")
        << 7 << "change 1; change 2; change 3; change 4; change 5; and 2 more; nothing was written";
}

void MessagesTests::refusedForChanges()
{
    QFETCH(int, changes);
    QFETCH(QString, message);
    std::vector<std::string> lines;
    for (int change = 1; change <= changes; ++change)
        lines.push_back("change " + std::to_string(change));

    // The total is an argument of its own because a caller may hand over fewer lines than there
    // are changes, as checksumCommand() does. Here the lines are complete, so both numbers agree.
    QCOMPARE(QString::fromStdString(message::refusedForChanges(lines, lines.size())), message);
}

QTEST_APPLESS_MAIN(MessagesTests)
#include "messages_tests.moc"
