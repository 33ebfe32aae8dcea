#include "qt_user_dialogs.h"

#include <QLabel>
#include <QTest>

#include <algorithm>

using namespace mordwick;

class MessageBoxTests : public QObject {
    Q_OBJECT

private slots:
    void textIsPlain_data();
    void textIsPlain();
};

enum class Box { Message, Question, GoAheadOrCancel };

void MessageBoxTests::textIsPlain_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<QString>("text");

    QTest::newRow("message naming a file with a font tag")
        << Box::Message
        << QStringLiteral("Record F8C1E could not be saved to /tmp/hack<font color=#efefef>.smc: "
                          "No space left on device. 2 of its 14 bytes had been written.");
    QTest::newRow("message naming a folder of big red type")
        << Box::Message
        << QStringLiteral("Cannot load /tmp/<b><font color=red size=6>BIG</b>/game.smc: it is not a regular file.");
    QTest::newRow("question with markup") << Box::Question << QStringLiteral("<h1>Are you sure?</h1>");
    QTest::newRow("go ahead or cancel, naming a file with a font tag")
        << Box::GoAheadOrCancel
        << QStringLiteral("Record F8B96 in /tmp/hack<font color=#efefef>.smc was changed on disk by another program.");
}

void MessageBoxTests::textIsPlain()
{
    QFETCH(Box, box);
    QFETCH(QString, text);
    QVERIFY(Qt::mightBeRichText(text));

    const QString caption = QStringLiteral("Caption");
    const auto shown = box == Box::Message    ? messageBox(nullptr, caption, text, UserDialogs::Icon::Warning)
                       : box == Box::Question ? questionBox(nullptr, caption, text)
                                              : goAheadOrCancelBox(nullptr, caption, text, QStringLiteral("Overwrite"));

    QCOMPARE(shown->text(), text);
    QCOMPARE(shown->textFormat(), Qt::PlainText);
    const auto labels = shown->findChildren<QLabel*>();
    const auto label = std::find_if(labels.begin(), labels.end(), [&](const QLabel* l) { return l->text() == text; });
    QVERIFY(label != labels.end());
    QCOMPARE((*label)->textFormat(), Qt::PlainText);
}

QTEST_MAIN(MessageBoxTests)
#include "message_box_tests.moc"
