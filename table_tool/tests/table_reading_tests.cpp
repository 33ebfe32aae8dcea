// A table file read as the program that wrote it means it: a spreadsheet's quoted cells and
// trailing tabs, other line ends and encodings, a last line without its line end; and a file that
// is no table, or far from one, told of in a few messages.
#include "table_problems.h"
#include "tool_run.h"

#include <QStringEncoder>
#include <QTest>

#include <functional>

using namespace mordwick;

// What a program other than the export makes of its text.
using TextEdit = std::function<QByteArray(const QByteArray& exported)>;
// A test's column type must be a metatype for addColumn and QFETCH to carry it. The value streamed
// into a row must have exactly the column's type, so the rows wrap a bare lambda in TextEdit(...).
Q_DECLARE_METATYPE(TextEdit)

namespace {

// The exported text's lines (each without its LF), each edited by lineEdit, which gives the line
// with its line end.
TextEdit eachLine(const std::function<QByteArray(qsizetype line, const QByteArray& text)>& lineEdit)
{
    // The edit runs in the test function, after the data function that made it has returned, so it
    // captures lineEdit by value.
    return [=](const QByteArray& exported) {
        QByteArrayList lines = exported.split('\n');
        // The export ends with LF, so the split leaves an empty piece after the last line:
        // "a\nb\n" gives "a", "b" and "". Without this, lineEdit would run for a line that is not
        // there and add a line end of its own.
        lines.removeLast();
        QByteArray edited;
        for (qsizetype line = 0; line < lines.size(); ++line)
            edited += lineEdit(line, lines[line]);
        return edited;
    };
}

// The cell text as a spreadsheet quotes one: in quotes, each quote doubled.
QByteArray inQuotes(QByteArray cell)
{
    // The cell is taken by value because replace changes it in place. The text 1"x becomes "1""x".
    return '"' + cell.replace('"', "\"\"") + '"';
}

// Line (from 0) of the exported text with its name cell, the third, put in quotes as given.
TextEdit withNameCell(qsizetype line, const QByteArray& cell)
{
    return eachLine([=](qsizetype at, const QByteArray& text) {
        if (at != line)
            return text + '\n';
        QByteArrayList cells = text.split('\t');
        cells[2] = cell;
        return cells.join('\t') + '\n';
    });
}

// The exported text in UTF-16 of the given byte order, its byte-order mark first, each LF replaced
// by lineEnd.
TextEdit inUtf16(QStringConverter::Encoding encoding, const QByteArray& lineEnd)
{
    return [=](const QByteArray& exported) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        // The line ends are replaced while the text is still a QString, so that they are encoded
        // with the rest. What the encoder's call returns refers to the encoder and its input and
        // encodes only when converted, so it is made a QByteArray here, before both are gone.
        return QByteArray(encoder(QString::fromUtf8(exported).replace('\n', QString::fromLatin1(lineEnd))));
    };
}

// Record 1581's byte 12, the last cell of the last line.
constexpr qsizetype kLastCell = recordStart(kLastRecord) + 12;

QString lastLineWarning(const ToolFolder& folder)
{
    return "mordwick-table: " + folder.path("table.tsv")
           + ": line 1583 has no line end: it is read as it stands, but if the file was cut short there, so was its "
             "last cell\n";
}

QStringList linesOf(const std::string& text)
{
    QStringList lines = QString::fromStdString(text).split('\n');
    // A text that ends with LF leaves an empty last piece, which is no message. The split of an
    // empty text still gives one empty piece, so back() is valid and the result is then an empty
    // list.
    if (lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

}

// Qt Test runs each _data slot first and then the slot of that name once for each row. Each run
// works in a ToolFolder of its own: it writes an image and a table there, runs the tool's import
// on them, and compares the exit code, what the tool told and the image's bytes afterwards.
class TableReadingTests : public QObject {
    Q_OBJECT

private slots:
    void readAsMeant_data();
    void readAsMeant();
    void lastLineWithoutItsEnd_data();
    void lastLineWithoutItsEnd();
    void refusedFiles_data();
    void refusedFiles();
    void problemsPastTheFirstTwentyStopTheRead_data();
    void problemsPastTheFirstTwentyStopTheRead();
};

void TableReadingTests::readAsMeant_data()
{
    QTest::addColumn<TextEdit>("edit");
    QTest::newRow("as exported") << TextEdit([](const QByteArray& exported) { return exported; });
    QTest::newRow("a blank line at the end") << TextEdit([](const QByteArray& exported) { return exported + '\n'; });
    QTest::newRow("blank lines at the end, CR LF") << TextEdit([](const QByteArray& exported) { return exported + "\r\n\r\n"; });
    // The header gets the tab as well, so header and rows alike have an empty twentieth cell after
    // the nineteen that the export writes.
    QTest::newRow("a trailing tab on every line, as spreadsheets write one")
        << eachLine([](qsizetype, const QByteArray& line) { return line + "\t\n"; });
    QTest::newRow("CR LF line ends") << eachLine([](qsizetype, const QByteArray& line) { return line + "\r\n"; });
    // Such a file holds no LF at all, so a reader that looks for LF alone would see one long line.
    QTest::newRow("lone CR line ends, as old Mac programs write them")
        << eachLine([](qsizetype, const QByteArray& line) { return line + '\r'; });
    // The header ends in LF, the next line in CR LF, the one after in CR, and so on by turns. A
    // lone CR is followed by the next line's text and not by an LF, so the two cannot be taken for
    // one CR LF.
    QTest::newRow("mixed line ends") << eachLine([](qsizetype at, const QByteArray& line) {
        return line + QByteArrayList{"\n", "\r\n", "\r"}[at % 3];
    });
    // The mark stands right before the header's first cell: read as text, it would make that name
    // something other than offset.
    QTest::newRow("UTF-8 with a byte-order mark") << TextEdit([](const QByteArray& exported) { return "\xEF\xBB\xBF" + exported; });
    QTest::newRow("UTF-16 LE with a byte-order mark and CR LF, as PowerShell 5's > writes")
        << inUtf16(QStringConverter::Utf16LE, "\r\n");
    QTest::newRow("UTF-16 BE with a byte-order mark") << inUtf16(QStringConverter::Utf16BE, "\n");
    // The header's names and the numbers are quoted too, not just the sprite names, and an empty
    // cell becomes a pair of quotes.
    QTest::newRow("every cell quoted, as a spreadsheet's \"quote all text cells\" writes") << eachLine([](qsizetype, const QByteArray& line) {
        QByteArrayList cells = line.split('\t');
        for (QByteArray& cell : cells)
            cell = inQuotes(cell);
        return cells.join('\t') + "\r\n";
    });
    // Inside the quotes the tab must not end the cell nor the LF the line, or the cells after the
    // name would land in other columns and the row would break in two.
    QTest::newRow("a quoted name with quotes, a tab and a line end in it")
        << withNameCell(3, inQuotes("a \"b\" c\tand a tab\nand a line end"));
    // Text follows the second quote, so the quotes do not enclose the cell and are part of it.
    // What the test shows is that the row's other cells still reach their fields, as the name
    // itself is not written to the image.
    QTest::newRow("a name that starts with a quote but is no quoted cell") << withNameCell(3, "\"Big\" Bob");
}

// The export of a random image, as another program writes it, imported into an image of zeros:
// every byte of the table written, nothing else, nothing told.
void TableReadingTests::readAsMeant()
{
    QFETCH(TextEdit, edit);
    RandomImages images(4141);
    const QByteArray source = images.next();
    const ToolFolder folder;
    folder.write("source.smc", source);
    const QByteArray exported = QByteArray::fromStdString(folder.run({"export", folder.file("source.smc")}).out);
    folder.write("table.tsv", edit(exported));
    // With the target all zeros, a byte the import leaves out shows as a difference inside the
    // table, and one it writes elsewhere shows as a difference outside it.
    const QByteArray zeros(source.size(), '\0');
    folder.write("game.smc", zeros);

    const ToolRun run = folder.run({"import", folder.file("game.smc"), folder.file("table.tsv")});

    QCOMPARE(run.code, int{kExitDone});
    QVERIFY2(importToldOnlyItsWrites(run), run.err.c_str());
    const QByteArray now = folder.read("game.smc");
    QVERIFY(tableBytes(now) == tableBytes(source));
    // The bytes before kTableStart and those from kTableEnd on must still be zeros.
    QVERIFY(now.first(kTableStart) == zeros.first(kTableStart) && now.sliced(kTableEnd) == zeros.sliced(kTableEnd));
}

void TableReadingTests::lastLineWithoutItsEnd_data()
{
    // The number of bytes taken off the end of the export, and in the next column the byte that
    // the import then writes at kLastCell.
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("written");
    // The export ends in C3 and LF. Without the LF the cell is still whole, so the value is right
    // though the warning is given.
    QTest::newRow("the line end alone") << 1 << 0xC3;
    // C3 read as C: what the warning is for.
    QTest::newRow("the last cell cut short too") << 2 << 0x0C;
}

// The export without its last bytes is read as it stands, with one warning that names the line.
void TableReadingTests::lastLineWithoutItsEnd()
{
    QFETCH(int, cut);
    QFETCH(int, written);
    QByteArray source(kTableEnd, '\0');
    // This is the source's only byte that is not zero. Imported into zeros, the table thus changes
    // one field in one record, which is the count that the tool's report must give.
    source[kLastCell] = '\xC3';
    const ToolFolder folder;
    folder.write("source.smc", source);
    const QByteArray exported = QByteArray::fromStdString(folder.run({"export", folder.file("source.smc")}).out);
    // The rows count their cuts from this ending. If the last column or its text form changed,
    // they would cut something else than they say.
    QVERIFY(exported.endsWith("\tC3\n"));
    folder.write("table.tsv", exported.chopped(cut));
    folder.write("game.smc", QByteArray(kTableEnd, '\0'));

    const ToolRun run = folder.run({"import", folder.file("game.smc"), folder.file("table.tsv")});

    QCOMPARE(run.code, int{kExitDone});
    // The whole of the error output is compared, so the warning comes once, before the report of
    // what was written, and nothing else is told.
    QCOMPARE(QString::fromStdString(run.err),
             lastLineWarning(folder) + "mordwick-table: wrote 1 field in 1 record of " + folder.path("game.smc") + "\n");
    QByteArray expected(kTableEnd, '\0');
    expected[kLastCell] = static_cast<char>(written);
    QCOMPARE(folder.read("game.smc"), expected);
}

void TableReadingTests::refusedFiles_data()
{
    QTest::addColumn<TextEdit>("edit");
    QTest::addColumn<QStringList>("problems");
    // Both encodings below put zero bytes beside an ASCII character: the header's first letter, o,
    // is 6F 00 in UTF-16 LE and 6F 00 00 00 in UTF-32 LE.
    const QString noNul = "the file holds NUL characters, which no table does: a table is UTF-8 text, or UTF-16 that starts "
                          "with a byte-order mark";
    QTest::newRow("an empty file") << TextEdit([](const QByteArray&) { return QByteArray(); }) << QStringList{"the file is empty"};
    QTest::newRow("UTF-16 without its byte-order mark") << TextEdit([](const QByteArray& exported) {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        return QByteArray(encoder(QString::fromUtf8(exported)));
    }) << QStringList{noNul};
    // The UTF-32 LE mark, FF FE 00 00, starts with the UTF-16 LE mark, FF FE. Taken for UTF-16,
    // the file has a NUL right after its mark, so it is refused for the same reason.
    QTest::newRow("UTF-32 with its byte-order mark") << TextEdit([](const QByteArray& exported) {
        QStringEncoder encoder(QStringConverter::Utf32LE, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder(QString::fromUtf8(exported)));
    }) << QStringList{noNul};
    // Only the header is told of: neither the 99 blank lines after it nor the columns it lacks add
    // a problem.
    QTest::newRow("only line ends") << TextEdit([](const QByteArray&) { return QByteArray(100, '\n'); })
                                    << QStringList{"line 1: the header names no column of the table"};
    QTest::newRow("text that is no table") << TextEdit([](const QByteArray&) { return QByteArray("Dear diary,\n"); })
                                           << QStringList{R"(line 1, column 1: "Dear diary," is not a column of the table)",
                                                          "line 1: the header names no column of the table"};
    // The line ends inside a quoted name count: the row after it starts on line 8.
    QTest::newRow("a line after a quoted cell of four lines") << TextEdit([](const QByteArray& exported) {
        QByteArrayList lines = exported.split('\n');
        QByteArrayList cells = lines[3].split('\t');
        cells[2] = inQuotes("one\ntwo\r\nthree\rfour");
        lines[3] = cells.join('\t');
        cells = lines[4].split('\t');
        cells[7] = "1x";
        lines[4] = cells.join('\t');
        // The split kept the empty piece after the last LF, so the join gives the last line its
        // end again and no warning about it joins the expected problem.
        return lines.join('\n');
    }) << QStringList{R"(line 8, column 8 (move_number): "1x" is not a whole number from 0 to 255)"};
    QTest::newRow("a quoted value, refused as its text") << TextEdit([](const QByteArray& exported) {
        QByteArrayList lines = exported.split('\n');
        QByteArrayList cells = lines[5].split('\t');
        // The cell in the file is "1""x". The message shows the text it stands for, 1"x, in quotes
        // of its own.
        cells[7] = inQuotes("1\"x");
        lines[5] = cells.join('\t');
        return lines.join('\n');
    }) << QStringList{R"(line 6, column 8 (move_number): "1"x" is not a whole number from 0 to 255)"};
}

// A file refused with each of its problems, nothing written.
void TableReadingTests::refusedFiles()
{
    QFETCH(TextEdit, edit);
    QFETCH(QStringList, problems);
    const ToolFolder folder;
    const QByteArray image(kTableEnd, '\x5A');
    folder.write("game.smc", image);
    folder.write("table.tsv", edit(QByteArray::fromStdString(folder.run({"export", folder.file("game.smc")}).out)));

    const ToolRun run = folder.run({"import", folder.file("game.smc"), folder.file("table.tsv")});

    QCOMPARE(run.code, int{kExitFailure});
    QStringList expected;
    for (const QString& problem : problems)
        expected.append("mordwick-table: " + folder.path("table.tsv") + ": " + problem);
    expected.append("mordwick-table: cannot import " + folder.path("table.tsv") + " into " + folder.path("game.smc") + ": "
                    + QString::fromStdString(counted(static_cast<std::size_t>(problems.size()), "problem", "problems"))
                    + " above; nothing was written");
    // The full list is compared: one line for each problem in this order, then the closing line
    // with their number, and no further message.
    QCOMPARE(linesOf(run.err), expected);
    QCOMPARE(folder.read("game.smc"), image);
}

void TableReadingTests::problemsPastTheFirstTwentyStopTheRead_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("firstProblem");
    QTest::addColumn<QString>("untold");
    QTest::addColumn<int>("count");
    // All columns but sprite_name, which a table may leave out; hence 18 in the messages below and
    // not 19.
    const QByteArray header = "offset\tindex\tsprite_number\ttext_pointer_11\ttext_pointer_10\ttext_pointer_9\tmove_number\t"
                              "type\titem_number\tother_item_data_16\tother_item_data_15\tother_item_data_14\tdirection\t"
                              "event_flag_6\tevent_flag_7\tbyte_5\tbyte_8\tbyte_12\n";
    QByteArray badLines = header;
    for (int line = 2; line <= 1000; ++line)
        badLines += "line " + QByteArray::number(line) + '\n';
    QTest::newRow("lines of one cell") << badLines << "line 2: 1 cell, where the header has 18"
                                       << "and 1 more problem; reading stopped at line 22" << 21;
    // All twenty are read, and the records they leave out are told of once more.
    QTest::newRow("twenty lines of one cell") << header + QByteArray("x\n").repeated(20)
                                              << "line 2: 1 cell, where the header has 18" << "and 1 more problem" << 21;
    // There is no line end, so the whole file is the header. The twenty-first unknown name ends
    // the read within that line.
    QTest::newRow("a header of unknown names") << QByteArray("name\t").repeated(100000)
                                               << R"(line 1, column 1: "name" is not a column of the table)"
                                               << "and 1 more problem; reading stopped at line 1" << 21;
    QTest::newRow("a JSON record of unknown keys")
        << R"({"records": [{)" + QByteArray(R"("key": 0, )").repeated(100000) + R"("key": 0}]})"
        << R"(line 1 (record 1 of the array): "key" is not a column of the table)"
        << "and 1 more problem; reading stopped at line 1 (record 1 of the array)" << 21;
    // Each record without 18 columns: reading stops once the second is checked.
    QTest::newRow("JSON records without cells") << R"({"records": [)" + QByteArray("{},\n").repeated(100000) + "{}]}"
                                                << "line 1 (record 1 of the array): the column offset is missing"
                                                << "and 16 more problems; reading stopped at line 2 (record 2 of the array)"
                                                << 36;
}

// Twenty problems told and a count of the rest, which are read no further than the row in which
// they pass twenty.
void TableReadingTests::problemsPastTheFirstTwentyStopTheRead()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, firstProblem);
    QFETCH(QString, untold);
    QFETCH(int, count);
    const ToolFolder folder;
    const QByteArray image(kTableEnd, '\x5A');
    folder.write("game.smc", image);
    // TSV and JSON rows use the same file name without an extension, and the command names no
    // format, so the import has to tell them apart by content.
    folder.write("table", table);

    const ToolRun run = folder.run({"import", folder.file("game.smc"), folder.file("table")});

    QCOMPARE(run.code, int{kExitFailure});
    const QStringList lines = linesOf(run.err);
    const QString aboutTable = "mordwick-table: " + folder.path("table") + ": ";
    // One line for each problem told, one for the count of the rest, and the closing line.
    QCOMPARE(lines.size(), qsizetype{TableProblems::kMostTold} + 2);
    QCOMPARE(lines.front(), aboutTable + firstProblem);
    // The told problems take indexes 0 to kMostTold - 1, so this is the line right after them.
    QCOMPARE(lines[TableProblems::kMostTold], aboutTable + untold);
    // The closing count takes in the told and the untold problems alike.
    QCOMPARE(lines.back(), "mordwick-table: cannot import " + folder.path("table") + " into " + folder.path("game.smc")
                               + ": " + QString::number(count) + " problems above; nothing was written");
    QCOMPARE(folder.read("game.smc"), image);
}

// Gives a main that runs the slots under a QCoreApplication, so no display is needed. The class
// with Q_OBJECT stands in this .cpp, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TableReadingTests)
#include "table_reading_tests.moc"
