/*
 * Checks the full text that message::saveFailed makes of a failed save, one row for each outcome.
 * The data method builds the expected texts from a few shared pieces, and the test method fills a
 * RecordWriteOutcome from the row's columns. The record name, the path and both reasons are
 * spelled out in the two methods alike, so a change to one has to be made in the other.
 */
#include "messages.h"

#include <QTest>

#include <vector>

using namespace mordwick;

class MessagesTests : public QObject {
    Q_OBJECT

private slots:
    void saveFailed_data();
    void saveFailed();
};

void MessagesTests::saveFailed_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<int>("putBack");
    QTest::addColumn<std::vector<int>>("stillNew");
    QTest::addColumn<std::vector<int>>("cutAway");
    QTest::addColumn<bool>("unconfirmed");
    QTest::addColumn<QString>("message");

    const QString failed = QStringLiteral("Record F8B96 could not be saved to /roms/game.smc: the reason.\n\n");
    const QString replacedImage =
        QStringLiteral("Record F8B96 could not be saved: /roms/game.smc was replaced or removed since the record "
                       "was shown (the reason). Pick the record again to show the file as it is now.\n\n");
    // %1 takes either nothing or the movedAway phrase, which says which file holds the bytes, and
    // %2 takes the list of bytes. The reason in parentheses has to match the putBackFailure that
    // the test sets.
    const QString putBackFailed = QStringLiteral(
        "Putting back the bytes already written failed too (it cannot be opened for writing: Permission denied). "
        "These bytes of the record%1 now hold the new values: %2. The others hold what they held before the save.");
    const QString movedAway = QStringLiteral(" in the file that another program moved away from /roms/game.smc");
    const std::vector<int> none;
    QTest::newRow("the first write failed") << false << 0 << none << none << false << failed + "Nothing was saved.";
    QTest::newRow("a later write failed, the bytes before it put back")
        << false << 3 << none << none << false << failed + "Nothing was saved: the bytes already written were put back.";
    // putBack is 2 here, yet the expected text has no trace of it: once a byte is left with its
    // new value, the message lists such bytes instead of saying that the others were put back.
    QTest::newRow("one byte not put back") << false << 2 << std::vector<int>{11} << none << false
                                           << failed + putBackFailed.arg("", "11");
    QTest::newRow("two bytes not put back") << false << 0 << std::vector<int>{1, 2} << none << false
                                            << failed + putBackFailed.arg("", "1 and 2");
    // With the two rows above, this fixes the form of the list: "11", then "1 and 2", then "1, 2
    // and 11", with no comma before "and".
    QTest::newRow("three bytes not put back") << false << 1 << std::vector<int>{1, 2, 11} << none << false
                                              << failed + putBackFailed.arg("", "1, 2 and 11");
    QTest::newRow("the image replaced at the first write")
        << true << 0 << none << none << false << replacedImage + "Nothing was saved.";
    QTest::newRow("the image replaced between writes, the moved file put back")
        << true << 2 << none << none << false
        << replacedImage + "Nothing was saved: the bytes already written" + movedAway + " were put back.";
    // The bytes that could not be put back lie in the moved file, not in the one now at the path,
    // so %1 gets the movedAway phrase.
    QTest::newRow("the image replaced between writes, the moved file not put back")
        << true << 0 << std::vector<int>{1, 2} << none << false << replacedImage + putBackFailed.arg(movedAway, "1 and 2");
    // stillNew is empty, so the text still says that nothing was saved; the sentence on bytes 9
    // and 10 is added after it.
    QTest::newRow("the file cut short before bytes already written")
        << false << 2 << none << std::vector<int>{9, 10} << false
        << failed + "Nothing was saved: the bytes already written were put back. Bytes 9 and 10 of the record are no "
                    "longer in the file: another program cut it short before them.";
    // The same kind of list in stillNew reads differently when unconfirmed is set: the text says
    // that the state of bytes 1 and 4 cannot be told, not that they hold the new values.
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
    RecordWriteOutcome outcome;
    outcome.failure = "the reason";
    outcome.kind = replaced ? FailureKind::Replaced : FailureKind::Unusable;
    // The column is an int, so a row must not give a negative count, which would turn into a huge
    // one here.
    outcome.putBack = static_cast<std::size_t>(putBack);
    outcome.stillNew = stillNew;
    outcome.cutAway = cutAway;
    outcome.unconfirmed = unconfirmed;
    // A reason for the failed put-back belongs only to rows where bytes are known to keep their
    // new values; the unconfirmed row expects a text without it.
    if (!stillNew.empty() && !unconfirmed)
        outcome.putBackFailure = "it cannot be opened for writing: Permission denied";

    // The local variable message does not get in the way of message:: here, since the lookup of a
    // name before :: passes over variables.
    QCOMPARE(QString::fromStdString(message::saveFailed("F8B96", "/roms/game.smc", outcome)), message);
}

QTEST_APPLESS_MAIN(MessagesTests)
#include "messages_tests.moc"
