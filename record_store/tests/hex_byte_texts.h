#pragma once

#include <QTest>

namespace mordwick {

// The texts a byte is written from: the parser's tests and the write's take the same rows, since
// a write reads its text through the parser.

// Columns text (QString) and value (int).
inline void addAcceptedHexByteRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("one digit 7") << "7" << 0x07;
    QTest::newRow("two digits 0A") << "0A" << 0x0A;
    QTest::newRow("lower case a") << "a" << 0x0A;
    QTest::newRow("FF") << "FF" << 0xFF;
    QTest::newRow("empty is zero") << "" << 0x00;
    QTest::newRow("single zero") << "0" << 0x00;
    QTest::newRow("leading zeros") << "000fE" << 0xFE;
}

// Column text (QString).
inline void addRefusedHexByteRows()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("above 255") << "100";
    QTest::newRow("non-hex letter G") << "G";
    QTest::newRow("non-hex letter Z") << "Z";
    QTest::newRow("leading blank") << " 1";
    QTest::newRow("sign") << "-1";
    QTest::newRow("prefix") << "0x1";
}

}
