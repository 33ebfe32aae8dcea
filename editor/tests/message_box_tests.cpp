/*
 * Checks the message boxes themselves, without the editor around them. File names can hold markup,
 * so textIsPlain() builds each kind of box with such a text and requires it to appear letter for
 * letter. overwriteBoxAnswersCancel() shows a box, presses a key and requires Cancel as the
 * answer, so that a stray Return or Escape never overwrites.
 */
#include "qt_user_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace mordwick;

class MessageBoxTests : public QObject {
    Q_OBJECT

private slots:
    void textIsPlain_data();
    void textIsPlain();
    void overwriteBoxAnswersCancel_data();
    void overwriteBoxAnswersCancel();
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
    // Guards the test's own data: a text that Qt would not take for rich text would be shown as it
    // stands in any format, and the checks below would prove nothing.
    QVERIFY(Qt::mightBeRichText(text));

    const QString caption = QStringLiteral("Caption");
    const auto shown = box == Box::Message    ? messageBox(nullptr, caption, text, UserDialogs::Icon::Warning)
                       : box == Box::Question ? questionBox(nullptr, caption, text)
                                              : goAheadOrCancelBox(nullptr, caption, text, QStringLiteral("Overwrite"));

    QCOMPARE(shown->text(), text);
    QCOMPARE(shown->textFormat(), Qt::PlainText);
    const auto labels = shown->findChildren<QLabel*>();
    // The box may hold other labels, such as the one for its icon, so the label is found by its
    // text.
    const auto label = std::find_if(labels.begin(), labels.end(), [&](const QLabel* l) { return l->text() == text; });
    QVERIFY(label != labels.end());
    QCOMPARE((*label)->textFormat(), Qt::PlainText);
}

void MessageBoxTests::overwriteBoxAnswersCancel_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return takes the default") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void MessageBoxTests::overwriteBoxAnswersCancel()
{
    QFETCH(int, key);
    const auto box = goAheadOrCancelBox(nullptr, QStringLiteral("Caption"), QStringLiteral("Overwrite it?"),
                                        QStringLiteral("Overwrite"));
    QAbstractButton* cancel = box->button(QMessageBox::Cancel);
    QVERIFY(cancel);
    // The cast gives both sides the same pointer type for the comparison.
    QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()), cancel);
    QCOMPARE(box->escapeButton(), cancel);
    // show() returns at once, where exec() would wait for an answer and the key could not be sent.
    box->show();
    QVERIFY(QTest::qWaitForWindowActive(box.get()));

    // The key goes to the widget with the focus, as a user's would; there is none until the window
    // is active, hence the wait above.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));

    QTRY_VERIFY(!box->isVisible());
    QCOMPARE(box->clickedButton(), cancel);
}

QTEST_MAIN(MessageBoxTests)
#include "message_box_tests.moc"
