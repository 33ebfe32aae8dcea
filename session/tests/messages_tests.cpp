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
    QTest::addColumn<QString>("message");

    const QString failed = QStringLiteral("Record F8B96 could not be saved to /roms/game.smc: the reason.\n\n");
    const QString replacedImage =
        QStringLiteral("Record F8B96 could not be saved: /roms/game.smc was replaced or removed since the record "
                       "was shown (the reason). Pick the record again to show the file as it is now.\n\n");
    const QString putBacfailed = QStringLiteral(
        "Putting back the bytes already written failed too (it cannot be opened for writing: Permission denied). "
        "These bytes of the record now hold the new values: %1. The others hold what they held before the save.");
    QTest::newRow("the first write failed") << false << 0 << std::vector<int>{} << failed + "Nothing was saved.";
    QTest::newRow("a later write failed, the bytes before it put back")
        << false << 3 << std::vector<int>{} << failed + "Nothing was saved: the bytes already written were put back.";
    QTest::newRow("one byte not put back") << false << 2 << std::vector<int>{11} << failed + putBacfailed.arg("11");
    QTest::newRow("two bytes not put back") << false << 0 << std::vector<int>{1, 2}
                                            << failed + putBacfailed.arg("1 and 2");
    QTest::newRow("three bytes not put back")
        << false << 1 << std::vector<int>{1, 2, 11} << failed + putBacfailed.arg("1, 2 and 11");
    QTest::newRow("the image replaced at the first write")
        << true << 0 << std::vector<int>{} << replacedImage + "Nothing was saved.";
    QTest::newRow("the image replaced between writes, nothing put back")
        << true << 0 << std::vector<int>{1, 2} << replacedImage + putBacfailed.arg("1 and 2");
}

void MessagesTests::saveFailed()
{
    QFETCH(bool, replaced);
    QFETCH(int, putBack);
    QFETCH(std::vector<int>, stillNew);
    QFETCH(QString, message);
    RecordWriteOutcome outcome;
    outcome.failure = "the reason";
    outcome.replaced = replaced;
    outcome.putBack = static_cast<std::size_t>(putBack);
    outcome.stillNew = stillNew;
    if (!stillNew.empty())
        outcome.putBackFailure = "it cannot be opened for writing: Permission denied";

    QCOMPARE(QString::fromStdString(message::saveFailed("F8B96", "/roms/game.smc", outcome)), message);
}

QTEST_APPLESS_MAIN(MessagesTests)
#include "messages_tests.moc"
