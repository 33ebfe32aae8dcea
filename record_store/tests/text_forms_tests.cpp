/*
 * Tests the conversions between numbers and the text forms shown or typed: decimal, two-digit hex
 * and plain hex on the way out, hex bytes and bounded decimals on the way in. Each test is a pair
 * of slots, one supplying rows and one running once per row. The hex parsing rows come from shared
 * helpers, while the other tables are written out here. Refusals matter as much as values, so both
 * parsers are also given text they must turn down.
 */
#include "text_forms.h"

#include "hex_byte_texts.h"

#include <QTest>

#include <string>

using namespace mordwick;

class TextFormsTests : public QObject {
    Q_OBJECT

private slots:
    void textForms_data();
    void textForms();
    void parseHexByteAccepts_data();
    void parseHexByteAccepts();
    void parseHexByteRefuses_data();
    void parseHexByteRefuses();
    void parseDecimal_data();
    void parseDecimal();
};

void TextFormsTests::textForms_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("twoDigit");
    QTest::addColumn<QString>("plain");

    QTest::newRow("zero") << 0 << "0" << "00" << "0";
    QTest::newRow("five") << 5 << "5" << "05" << "5";
    QTest::newRow("nine") << 9 << "9" << "09" << "9";
    QTest::newRow("ten") << 10 << "10" << "0A" << "A";
    // 16 tells the forms apart: its decimal text is 16, while both hex forms read 10.
    QTest::newRow("sixteen") << 16 << "16" << "10" << "10";
    QTest::newRow("twelve") << 12 << "12" << "0C" << "C";
    QTest::newRow("largest byte") << 255 << "255" << "FF" << "FF";
}

void TextFormsTests::textForms()
{
    QFETCH(int, value);
    QFETCH(QString, decimal);
    QFETCH(QString, twoDigit);
    QFETCH(QString, plain);
    QCOMPARE(QString::fromStdString(decimalText(value)), decimal);
    // The cast keeps the value only from 0 to 255, a range the rows do not leave.
    QCOMPARE(QString::fromStdString(twoDigitHex(static_cast<std::uint8_t>(value))), twoDigit);
    QCOMPARE(QString::fromStdString(plainHex(value)), plain);
}

void TextFormsTests::parseHexByteAccepts_data()
{
    // The helper has to add the columns text and value along with the rows, since the test fetches
    // both.
    addAcceptedHexByteRows();
}

void TextFormsTests::parseHexByteAccepts()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const auto parsed = parseHexByte(text.toStdString());
    // Leaves the test on a refusal, so that an empty optional is not dereferenced below.
    QVERIFY(parsed);
    QCOMPARE(int{*parsed}, value);
}

void TextFormsTests::parseHexByteRefuses_data()
{
    addRefusedHexByteRows();
}

void TextFormsTests::parseHexByteRefuses()
{
    QFETCH(QString, text);
    QVERIFY(!parseHexByte(text.toStdString()));
}

void TextFormsTests::parseDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value"); // -1: refused

    QTest::newRow("zero") << "0" << 255 << 0;
    QTest::newRow("largest move") << "255" << 255 << 255;
    QTest::newRow("leading zero") << "007" << 255 << 7;
    QTest::newRow("largest sprite") << "65535" << 65535 << 65535;
    // The maximum is inclusive: with max 255, 255 passes and 256 is refused.
    QTest::newRow("above the maximum") << "256" << 255 << -1;
    // Too large even for 64 bits, so a sum that wrapped round before the comparison with max could
    // go wrong here.
    QTest::newRow("far above") << "99999999999999999999" << 65535 << -1;
    QTest::newRow("empty") << "" << 255 << -1;
    QTest::newRow("blank") << " 1" << 255 << -1;
    QTest::newRow("sign") << "+1" << 255 << -1;
    QTest::newRow("hex letter") << "1A" << 255 << -1;
}

void TextFormsTests::parseDecimal()
{
    QFETCH(QString, text);
    QFETCH(int, max);
    QFETCH(int, value);
    // Qualified because inside this class the plain name finds the test slot parseDecimal first.
    const auto parsed = mordwick::parseDecimal(text.toStdString(), static_cast<std::uint32_t>(max));
    QCOMPARE(parsed ? static_cast<int>(*parsed) : -1, value);
}

QTEST_GUILESS_MAIN(TextFormsTests)
#include "text_forms_tests.moc"
