// The table as text: export then import is the identity, the columns and their text forms stay
// as they are, and every kind of bad cell is refused with its place, its text and the reason,
// nothing written.
#include "image_table.h"
#include "table_import.h"
#include "table_records.h"
#include "tool_run.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

using namespace mordwick;

// An edit of a table file's lines, each split at its tabs (TSV) or whole (JSON).
using LinesEdit = std::function<void(QList<QByteArrayList>& lines)>;
// Lets addColumn and QFETCH carry an edit. It changes the lines it is given in place, unlike a
// function that returns new text.
Q_DECLARE_METATYPE(LinesEdit)

namespace {

// Splits without loss: the empty piece after the last LF stays as a last line of one empty cell,
// so joinLines with the same separator gives back the same text. With LF as the separator each
// line stays whole as its only cell, which is how the JSON tests use it.
QList<QByteArrayList> splitLines(const QByteArray& text, char separator)
{
    QList<QByteArrayList> lines;
    for (const QByteArray& line : text.split('\n'))
        lines.append(line.split(separator));
    return lines;
}

QByteArray joinLines(const QList<QByteArrayList>& lines, char separator)
{
    QByteArrayList joined;
    for (const QByteArrayList& line : lines)
        joined.append(line.join(separator));
    return joined.join('\n');
}

// The column's slot in the header of an exported TSV table.
qsizetype columnAt(const QList<QByteArrayList>& lines, const QByteArray& name)
{
    // The name must stand in the header, since indexOf gives -1 otherwise, which is no valid
    // index. The header is searched as it is when the edit runs, so an edit that changes the
    // header must look its column up first.
    return lines.front().indexOf(name);
}

LinesEdit setCell(int line, const QByteArray& column, const QByteArray& text)
{
    return [=](QList<QByteArrayList>& lines) { lines[line - 1][columnAt(lines, column)] = text; };
}

// For JSON lines, each of which is one cell. Every occurrence of from in the line is replaced, and
// a line without it stays as it is, so from must be text that the line holds just once.
LinesEdit replaceInLine(int line, const QByteArray& from, const QByteArray& to)
{
    return [=](QList<QByteArrayList>& lines) { lines[line - 1].front().replace(from, to); };
}

// Record 0 telling (an Item facing Left), record 1 with codes that no entry stands for, the
// others all zero.
QByteArray tellingImage()
{
    QByteArray image(kTableEnd, '\0');
    const auto set = [&](int record, int byte, int value) { image[qsizetype{recordStart(record)} + byte] = static_cast<char>(value); };
    // Byte n of record 0 is 0x20 + n, so a field read from another byte shows in the export: byte
    // 4 gives 36, byte 11 gives 2B. The sets after the loop overwrite some of these bytes, so they
    // must follow it; the sprite bytes 05 and 01 make 0x0105, which is 261.
    for (int byte = 0; byte < kRecordSize; ++byte)
        set(0, byte, 0x20 + byte);
    set(0, RecordByte::Type, 2);
    set(0, RecordByte::Direction, 6);
    set(0, RecordByte::SpriteLow, 0x05);
    set(0, RecordByte::SpriteHigh, 0x01);
    set(1, RecordByte::Type, 7);
    set(1, RecordByte::Direction, 5);
    set(1, RecordByte::SpriteLow, 0xFF);
    set(1, RecordByte::SpriteHigh, 0xFF);
    return image;
}

// Importing the table file into the telling image is refused for the problem among count, and
// writes nothing.
void requireRefused(const ToolFolder& folder, const QString& table, const QString& problem, int count)
{
    const ToolRun run = folder.run({"import", folder.file("game.smc"), folder.file(table)});
    // A check that fails here leaves only this function and not the test that called it, so the
    // tests call it as their last step.
    QCOMPARE(run.code, int{kExitFailure});
    const QString err = QString::fromStdString(run.err);
    // The rows may give just a part of a message, and a table may have another problem beside this
    // one, so the text is looked for and not compared whole.
    QVERIFY2(err.contains(problem), run.err.c_str());
    const QString counted = QString::number(count) + (count == 1 ? " problem" : " problems");
    QVERIFY2(err.endsWith(": " + counted + " above; nothing was written\n"), run.err.c_str());
    // One line for each problem and the closing line. This holds while all problems are told one
    // by one, as with the one or two here, and only if a message shows a line end in a cell in
    // some other form.
    QCOMPARE(err.count('\n'), count + 1);
    QVERIFY(run.out.empty());
    QCOMPARE(folder.read("game.smc"), tellingImage());
}

}

// Most tests export the telling image, edit the text line by line, import it back and look at the
// exit code, the messages and the image. Some also call readRecords and planImport directly, which
// show what was read or would be written without going through the command.
class TableTextTests : public QObject {
    Q_OBJECT

private slots:
    void exportThenImportIsTheIdentity();
    void columnsAndTextForms();
    void namesAreOnlyInformative();
    void refusedTsv_data();
    void refusedTsv();
    void refusedJson_data();
    void refusedJson();
    void jsonValuesTaken_data();
    void jsonValuesTaken();
    void namesKeepTheirCells_data();
    void namesKeepTheirCells();
};

void TableTextTests::exportThenImportIsTheIdentity()
{
    RandomImages images(27);
    const ToolFolder folder;
    for (int round = 0; round < 30; ++round) {
        const QByteArray image = images.next();
        folder.write("game.smc", image);
        for (const std::string format : {"tsv", "json"}) {
            const ToolRun exported = folder.run({"export", folder.file("game.smc"), "--format", format});
            QCOMPARE(exported.code, int{kExitDone});
            QVERIFY(exported.err.empty());
            // The export is read by the function itself first, so that a wrong value shows in the
            // records and not just in what an import writes.
            const RecordsRead read = readRecords(exported.out);
            // The message may be evaluated even when the check passes, and an empty list of
            // problems has no front, hence the choice.
            QVERIFY2(read.problems.empty(), read.problems.empty() ? "" : read.problems.told().front().c_str());
            const auto table = tableBytes(image);
            // The records are compared with those made from the image's own table bytes, so each
            // value must have survived being written as text and read back.
            QVERIFY(read.records == recordsOf(std::vector<std::uint8_t>(table.begin(), table.end())));

            folder.write("table", QByteArray::fromStdString(exported.out));
            // The plan must hold no write at all. The run after it checks the same through the
            // command, which ends with kExitDone and says that there was nothing to write.
            QVERIFY(planImport(folder.file("game.smc"), folder.file("table")).changes.writesNothing());
            const ToolRun imported = folder.run({"import", folder.file("game.smc"), folder.file("table")});
            QCOMPARE(imported.code, int{kExitDone});
            QVERIFY(imported.out.empty());
            QCOMPARE(imported.err, "mordwick-table: nothing to write: " + folder.file("game.smc")
                                       + " already holds every value of the table\n");
            QVERIFY(folder.read("game.smc") == image);
        }
    }
}

void TableTextTests::columnsAndTextForms()
{
    const ToolFolder folder;
    folder.write("game.smc", tellingImage());
    const ToolRun tsv = folder.run({"export", folder.file("game.smc")});
    QCOMPARE(tsv.code, int{kExitDone});
    const QByteArrayList lines = QByteArray::fromStdString(tsv.out).split('\n');
    // The header, one line for each record, and the empty piece after the last LF. Record n
    // therefore stands at lines[n + 1].
    QCOMPARE(lines.size(), kRecordCount + 2);
    QCOMPARE(lines[0], "offset\tindex\tsprite_name\tsprite_number\ttext_pointer_11\ttext_pointer_10\ttext_pointer_9\t"
                       "move_number\ttype\titem_number\tother_item_data_16\tother_item_data_15\tother_item_data_14\t"
                       "direction\tevent_flag_6\tevent_flag_7\tbyte_5\tbyte_8\tbyte_12");
    // The number in a column's name is its byte in the record: text_pointer_11 is 0x20 + 11, shown
    // as 2B. The Move #, byte 4, is 0x24 and stands in decimal as 36. Type 2 and direction 6 are
    // written as Item and Left.
    QCOMPARE(lines[1], "F8B96\t0\tName 261\t261\t2B\t2A\t29\t36\tItem\t45\t30\t2F\t2E\tLeft\t26\t27\t25\t28\t2C");
    // Type 7 and direction 5 have no name, so their codes stand in two hexadecimal digits, and
    // sprite 65535 has an empty name. The offset is 17 bytes, one record, after F8B96.
    QCOMPARE(lines[2], "F8BA7\t1\t\t65535\t00\t00\t00\t0\t07\t0\t0\t0\t0\t05\t0\t0\t00\t00\t00");
    // The last record starts at F8B96 plus 1581 times 17, which is FF493. Zero has a name as a
    // direction, Up, but none as a type, which stays 00.
    QCOMPARE(lines[kRecordCount], "FF493\t1581\tName 0\t0\t00\t00\t00\t0\t00\t0\t0\t0\t0\tUp\t0\t0\t00\t00\t00");
    QCOMPARE(lines.back(), "");

    const ToolRun json = folder.run({"export", folder.file("game.smc"), "--format", "json"});
    const QByteArrayList objects = QByteArray::fromStdString(json.out).split('\n');
    QCOMPARE(objects[0], "{\"records\": [");
    // The first line opens the array, so record 1 is at index 2. The keys come in the order of the
    // TSV columns, and the comma at the end is there because another record follows.
    QCOMPARE(objects[2], "{\"offset\": \"F8BA7\", \"index\": 1, \"sprite_name\": \"\", \"sprite_number\": 65535, "
                         "\"text_pointer_11\": \"00\", \"text_pointer_10\": \"00\", \"text_pointer_9\": \"00\", "
                         "\"move_number\": 0, \"type\": \"07\", \"item_number\": 0, \"other_item_data_16\": \"0\", "
                         "\"other_item_data_15\": \"0\", \"other_item_data_14\": \"0\", \"direction\": \"05\", "
                         "\"event_flag_6\": \"0\", \"event_flag_7\": \"0\", \"byte_5\": \"00\", \"byte_8\": \"00\", "
                         "\"byte_12\": \"00\"},");
    QCOMPARE(objects[kRecordCount + 1], "]}");
    // As a JSON reader (jq's select(.move_number > 40)) sees them: the decimal columns are numbers.
    const QJsonObject first = QJsonDocument::fromJson(QByteArray::fromStdString(json.out))["records"][0].toObject();
    // Qt's JSON classes call every number a double, so isDouble says that the value was written as
    // a number and not in quotes.
    for (const char* key : {"index", "sprite_number", "move_number", "item_number"})
        QVERIFY2(first[key].isDouble(), key);
    QCOMPARE(first["move_number"].toInt(), 36);
    // These columns are strings even where they hold digits alone: 2B is no JSON number, and 00
    // could not keep its second digit as one.
    for (const char* key : {"offset", "text_pointer_9", "type", "other_item_data_16", "byte_5"})
        QVERIFY2(first[key].isString(), key);

    // --output writes the same bytes as standard output, and nothing goes there then.
    const ToolRun toFile = folder.run({"export", folder.file("game.smc"), "--output", folder.file("out.tsv")});
    QVERIFY(toFile.out.empty() && toFile.err.empty());
    QCOMPARE(folder.read("out.tsv"), QByteArray::fromStdString(tsv.out));
}

void TableTextTests::namesAreOnlyInformative()
{
    const ToolFolder folder;
    folder.write("game.smc", tellingImage());
    QList<QByteArrayList> lines = splitLines(QByteArray::fromStdString(folder.run({"export", folder.file("game.smc")}).out), '\t');
    lines[1][2] = "Someone Else";
    // A cell in quotes, so the reader has to undo the quoting to find the cells after it. The
    // comma is plain text in a table split at tabs.
    lines[2][2] = "\"quoted, with a comma\"";
    folder.write("table.tsv", joinLines(lines, '\t'));
    QVERIFY(planImport(folder.file("game.smc"), folder.file("table.tsv")).changes.writesNothing());
    // Now the column goes altogether, from the header and from every record's row, so that the
    // counts of cells still agree.
    lines.front().removeAt(2);
    // The last entry is the empty piece after the last LF. It has one cell, so there is no third
    // to remove.
    for (qsizetype line = 1; line < lines.size() - 1; ++line)
        lines[line].removeAt(2);
    folder.write("table.tsv", joinLines(lines, '\t'));
    const ImportPlan withoutNames = planImport(folder.file("game.smc"), folder.file("table.tsv"));
    QVERIFY(withoutNames.problems.empty());
    QVERIFY(withoutNames.changes.writesNothing());
}

void TableTextTests::refusedTsv_data()
{
    QTest::addColumn<LinesEdit>("edit");
    QTest::addColumn<QString>("problem");
    // All the problems that the edit causes, not only the one named. A row that cannot be taken,
    // for instance, also leaves its record without one, which makes two.
    QTest::addColumn<int>("count");
    // Line 1 is the header, line 2 record 0, line 3 record 1, line 4 record 2.
    QTest::newRow("letters in a number") << setCell(4, "move_number", "1x")
        << R"(line 4, column 8 (move_number): "1x" is not a whole number from 0 to 255)" << 1;
    // 255 is the most that a byte holds, so 256 is the first value refused; for the sprite
    // number's two bytes it is 65536.
    QTest::newRow("a value too large") << setCell(4, "move_number", "256")
        << R"(line 4, column 8 (move_number): "256" is not a whole number from 0 to 255)" << 1;
    QTest::newRow("a sprite number too large") << setCell(4, "sprite_number", "65536")
        << R"(line 4, column 4 (sprite_number): "65536" is not a whole number from 0 to 65535)" << 1;
    QTest::newRow("a sign") << setCell(4, "item_number", "-1")
        << R"(line 4, column 10 (item_number): "-1" is not a whole number from 0 to 255)" << 1;
    QTest::newRow("three hex digits") << setCell(4, "event_flag_6", "100")
        << R"(line 4, column 15 (event_flag_6): "100" is not one or two hexadecimal digits, 00 to FF)" << 1;
    // The blank is not trimmed: a cell has to hold its digits and nothing else.
    QTest::newRow("a hex byte with a blank") << setCell(4, "byte_8", " 5")
        << R"(line 4, column 18 (byte_8): " 5" is not one or two hexadecimal digits, 00 to FF)" << 1;
    QTest::newRow("an empty cell") << setCell(4, "text_pointer_9", "")
        << R"(line 4, column 7 (text_pointer_9): "" is empty, which no field takes)" << 1;
    QTest::newRow("an unknown Type name") << setCell(4, "type", "Persn")
        << R"(line 4, column 9 (type): "Persn" is not one of Person, Item, Object, or a code in hexadecimal digits, 00 to FF)" << 1;
    QTest::newRow("a Type name in lower case") << setCell(4, "type", "person")
        << R"("person" is not one of Person, Item, Object)" << 1;
    QTest::newRow("an unknown Dir? name") << setCell(4, "direction", "North")
        << R"(line 4, column 14 (direction): "North" is not one of Up, Down, Right, Left, or a code in hexadecimal digits, 00 to FF)" << 1;
    // The column is looked up before the loop, since the loop removes it from the header first.
    // The size check passes over the empty piece after the last LF.
    QTest::newRow("a missing column") << LinesEdit([](QList<QByteArrayList>& lines) {
        const qsizetype column = columnAt(lines, "byte_5");
        for (QByteArrayList& line : lines)
            if (line.size() > column)
                line.removeAt(column);
    }) << "line 1: the column byte_5 is missing" << 1;
    // The second problem is byte_5, which the header then lacks.
    QTest::newRow("an unknown column") << setCell(1, "byte_5", "byte_6")
        << R"(line 1, column 17: "byte_6" is not a column of the table)" << 2;
    // The edit renames column 17, so the name that the header already had, in column 18, is the
    // one told of as the second.
    QTest::newRow("a column twice") << setCell(1, "byte_5", "byte_8") << "line 1, column 18: the column byte_8 stands there twice" << 2;
    QTest::newRow("a cell too few") << LinesEdit([](QList<QByteArrayList>& lines) { lines[3].removeLast(); })
        << "line 4: 18 cells, where the header has 19" << 2;
    QTest::newRow("a cell too many") << LinesEdit([](QList<QByteArrayList>& lines) { lines[3].append("00"); })
        << "line 4: 20 cells, where the header has 19" << 2;
    // Record 1 takes the place of record 2, so it stands there twice and record 2 not at all: two
    // problems from one line.
    QTest::newRow("a record twice") << LinesEdit([](QList<QByteArrayList>& lines) { lines[3] = lines[2]; })
        << "line 4: record F8BA7 again, which line 3 gave already" << 2;
    QTest::newRow("a record missing") << LinesEdit([](QList<QByteArrayList>& lines) { lines.removeAt(3); })
        << "record F8BB8 (index 2) is missing" << 1;
    // The row is record 2's, whose offset F8BB8 is 34 bytes after F8B96, while record 3 starts at
    // 51. Either cell is valid alone; only the two together show the error.
    QTest::newRow("a row of another image: its index another record's")
        << setCell(4, "index", "3") << "line 4: index 3 and offset F8BB8 are two records (offset F8BC9 is record 3): a row of another table" << 2;
    // The record is the one that the index names, so it is not missing too.
    QTest::newRow("a row of another image: no record starts there")
        << setCell(4, "offset", "F8BB9") << R"(line 4, column 1 (offset): "F8BB9" is not the offset of a record)" << 1;
    // FF4A4 is 17 bytes after the last record's start, where a record 1582 would be. It fits the
    // records' spacing, so only the table's end rules it out.
    QTest::newRow("a row of another image: past the table")
        << setCell(4, "offset", "FF4A4") << R"(line 4, column 1 (offset): "FF4A4" is not the offset of a record)" << 1;
    // The last index is 1581. The count of 1 means that record 2 is not also told of as missing,
    // although its row's index is refused.
    QTest::newRow("an index past the last") << setCell(4, "index", "1582")
        << R"(line 4, column 2 (index): "1582" is not a record's index (0 to 1581))" << 1;
    // A blank line between records is a row of one empty cell and is refused, so its record is
    // missing too.
    QTest::newRow("an empty line") << LinesEdit([](QList<QByteArrayList>& lines) { lines[3] = {""}; })
        << "line 4: 1 cell, where the header has 19" << 2;
}

void TableTextTests::refusedTsv()
{
    QFETCH(LinesEdit, edit);
    QFETCH(QString, problem);
    QFETCH(int, count);
    const ToolFolder folder;
    folder.write("game.smc", tellingImage());
    // The edit works on a real export and not on a table written by hand, so that everything but
    // the edited cell is as the tool itself writes it.
    QList<QByteArrayList> lines = splitLines(QByteArray::fromStdString(folder.run({"export", folder.file("game.smc")}).out), '\t');
    edit(lines);
    folder.write("table.tsv", joinLines(lines, '\t'));
    requireRefused(folder, "table.tsv", problem, count);
}

void TableTextTests::refusedJson_data()
{
    QTest::addColumn<LinesEdit>("edit");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<int>("count");
    // Line 1 opens the array, line 2 is record 0, line 4 record 2, line 1584 closes the array.
    const QByteArray moveNumber = R"("move_number": 0)";
    // The text put in is the letter O in quotes, in place of the digit 0.
    QTest::newRow("letters in a number") << replaceInLine(4, moveNumber, R"("move_number": "O")")
        << R"(line 4 (record 3 of the array), move_number: "O" is not a whole number from 0 to 255)" << 1;
    QTest::newRow("a fraction") << replaceInLine(4, moveNumber, R"("move_number": 7.5)")
        << R"(line 4 (record 3 of the array), move_number: 7.5 is not a whole number from 0 to 255)" << 1;
    QTest::newRow("null") << replaceInLine(4, moveNumber, R"("move_number": null)")
        << R"(line 4 (record 3 of the array), move_number: null is neither a string nor a number)" << 1;
    // The message names the kind of value and does not quote it, and the 81 within is not taken
    // for the cell's value.
    QTest::newRow("an object") << replaceInLine(4, moveNumber, R"("move_number": {"value": [81]})")
        << R"(line 4 (record 3 of the array), move_number: an object is neither a string nor a number)" << 1;
    // As decimal 99 is 0x63, but read as hexadecimal digits it is 153. A number in such a column
    // is refused and not read either way.
    QTest::newRow("a number in a hex field") << replaceInLine(4, R"("text_pointer_9": "00")", R"("text_pointer_9": 99)")
        << R"(line 4 (record 3 of the array), text_pointer_9: 99 is a number, where this column takes a string)" << 1;
    QTest::newRow("a number in a byte that no field holds") << replaceInLine(4, R"("byte_5": "00")", R"("byte_5": 10)")
        << R"(line 4 (record 3 of the array), byte_5: 10 is a number, where this column takes a string)" << 1;
    QTest::newRow("a number for a Type") << replaceInLine(4, R"("type": "00")", R"("type": 2)")
        << R"(line 4 (record 3 of the array), type: 2 is a number, where this column takes a string)" << 1;
    // 1018808 is F8BB8 in decimal, the right offset for this record. It is refused for its form
    // alone.
    QTest::newRow("a number for the offset") << replaceInLine(4, R"("offset": "F8BB8")", R"("offset": 1018808)")
        << R"(line 4 (record 3 of the array), offset: 1018808 is a number, where this column takes a string)" << 1;
    // The raw string holds a real line end, which goes into the JSON value unescaped. The message
    // must write it as \x0A, or it would take two lines and the count of lines in requireRefused
    // would not agree.
    QTest::newRow("a line end inside a value, shown as an escape")
        << replaceInLine(4, moveNumber, R"("move_number": "1
2")")
        << R"(line 4 (record 3 of the array), move_number: "1\x0A2" is not a whole number from 0 to 255)" << 1;
    // The comma before the key goes with it, so the record stays well-formed and its only problem
    // is the column.
    QTest::newRow("a missing key") << replaceInLine(4, R"(, "item_number": 0)", "")
        << "line 4 (record 3 of the array): the column item_number is missing" << 1;
    // The new key is put before the one already there, so the record holds two values for type,
    // one of them valid.
    QTest::newRow("a key twice") << replaceInLine(4, "{", R"({"type": "Item", )")
        << "line 4 (record 3 of the array): the key type stands there twice" << 1;
    QTest::newRow("an unknown key") << replaceInLine(4, "{", R"({"colour": "red", )")
        << R"(line 4 (record 3 of the array): "colour" is not a column of the table)" << 1;
    // As with a TSV header, the unknown name is one problem and the column that it displaced is
    // the other.
    QTest::newRow("an unknown key for a known one") << replaceInLine(4, R"("byte_5")", R"("byte_6")")
        << R"(line 4 (record 3 of the array): "byte_6" is not a column of the table)" << 2;
    QTest::newRow("an unknown Type name") << replaceInLine(4, R"("type": "00")", R"("type": "Thing")")
        << R"(line 4 (record 3 of the array), type: "Thing" is not one of Person, Item, Object)" << 1;
    QTest::newRow("a record twice") << LinesEdit([](QList<QByteArrayList>& lines) { lines[3] = lines[2]; })
        << "line 4 (record 3 of the array): record F8BA7 again, which line 3 (record 2 of the array) gave already" << 2;
    QTest::newRow("a record missing") << LinesEdit([](QList<QByteArrayList>& lines) { lines.removeAt(3); })
        << "record F8BB8 (index 2) is missing" << 1;
    QTest::newRow("a row of another image") << replaceInLine(4, R"("index": 2)", R"("index": 7)")
        << "line 4 (record 3 of the array): index 7 and offset F8BB8 are two records" << 2;
    QTest::newRow("not JSON") << replaceInLine(4, "}", "")
        << R"(line 5, column 1: "{" stands where a key in quotes should)" << 1;
    QTest::newRow("another root") << replaceInLine(1, "records", "rows")
        << R"(line 1, column 2: "rows" is no key of a table: its root object holds "records" alone)" << 2;
    QTest::newRow("a key beside records") << replaceInLine(kRecordCount + 2, "]}", R"(], "note": "x"})")
        << R"(line 1584, column 4: "note" is no key of a table: its root object holds "records" alone)" << 1;
}

void TableTextTests::refusedJson()
{
    QFETCH(LinesEdit, edit);
    QFETCH(QString, problem);
    QFETCH(int, count);
    const ToolFolder folder;
    folder.write("game.smc", tellingImage());
    const ToolRun exported = folder.run({"export", folder.file("game.smc"), "--format", "json"});
    // Split at LF a second time, each line stays one cell, as replaceInLine expects; a JSON line
    // may hold other separators within its values.
    QList<QByteArrayList> lines = splitLines(QByteArray::fromStdString(exported.out), '\n');
    edit(lines);
    folder.write("table.json", joinLines(lines, '\n'));
    requireRefused(folder, "table.json", problem, count);
}

void TableTextTests::jsonValuesTaken_data()
{
    // Each value stands for Move # 81 in another spelling, so the test can expect the same image
    // for every row.
    QTest::addColumn<QByteArray>("value");
    const QByteArray moveNumber = R"("move_number": )";
    QTest::newRow("a number in a decimal column") << moveNumber + "81";
    QTest::newRow("a decimal column's string, as older exports hold it") << moveNumber + R"("81")";
    // 8.10e1 is 81: a number is judged by its value and not by whether it is written with digits
    // alone.
    QTest::newRow("a whole number with a fraction and an exponent") << moveNumber + "8.10e1";
    QTest::newRow("a key with an escape") << QByteArray(R"("move\u005Fnumber": 81)");
}

// Record 2's Move # in JSON takes the value, which the import writes.
void TableTextTests::jsonValuesTaken()
{
    QFETCH(QByteArray, value);
    const ToolFolder folder;
    folder.write("game.smc", tellingImage());
    QList<QByteArrayList> lines =
        splitLines(QByteArray::fromStdString(folder.run({"export", folder.file("game.smc"), "--format", "json"}).out), '\n');
    // replaceInLine returns an edit, which is called on the lines at once.
    replaceInLine(4, R"("move_number": 0)", value)(lines);
    folder.write("table.json", joinLines(lines, '\n'));
    const ToolRun run = folder.run({"import", folder.file("game.smc"), folder.file("table.json")});
    QCOMPARE(run.code, int{kExitDone});
    QVERIFY2(importToldOnlyItsWrites(run), run.err.c_str());
    QByteArray written = tellingImage();
    // The import must change this one byte, as every other value in the table is what the image
    // already holds.
    written[qsizetype{recordStart(2)} + RecordByte::MoveNumber] = 81;
    QCOMPARE(folder.read("game.smc"), written);
}

void TableTextTests::namesKeepTheirCells_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("cell");
    // A tab within the name would split the cell in two, so the export writes a blank in its
    // place.
    QTest::newRow("a tab, in TSV") << "tsv" << QByteArray("Tab\tbetween") << QByteArray("Tab between");
    // The name starts with a quote, so the cell is put in quotes and each of its own is doubled.
    // Three quotes thus stand at the start: the opening one and the doubled first one.
    QTest::newRow("a quote first, in TSV") << "tsv" << QByteArray(R"("Big" Bob)") << QByteArray(R"("""Big"" Bob")");
    QTest::newRow("a backslash and a quote, in JSON") << "json" << QByteArray(R"(Back\slash "Quoted")")
                                                     << QByteArray(R"("Back\\slash \"Quoted\"")");
}

// Record 0's sprite named so, exported: its row keeps its cells, JSON holds the name itself, and
// the export imports back writing nothing.
void TableTextTests::namesKeepTheirCells()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, cell);
    const ToolFolder folder;
    folder.write("game.smc", tellingImage());
    QByteArrayList list(300, "Other");
    list[0] = "Sprite Names";
    // The list's first line is a title, so the name of sprite n is on the line with index n + 1.
    // Record 0 has sprite 261.
    list[261 + 1] = name;
    folder.write("names.txt", list.join('\n') + '\n');
    const ToolRun exported =
        folder.run({"export", folder.file("game.smc"), "--format", format.toStdString(), "--names", folder.file("names.txt")});
    QCOMPARE(exported.code, int{kExitDone});
    const QByteArray text = QByteArray::fromStdString(exported.out);
    // Index 1 is record 0 in both formats, after the TSV header or the line that opens the JSON
    // array.
    const QByteArray recordZero = text.split('\n')[1];
    if (format == "tsv") {
        const QByteArrayList cells = recordZero.split('\t');
        // All 19 cells must still be there: a tab let through from the name would make them 20 and
        // shift the ones after it.
        QCOMPARE(cells.size(), qsizetype{19});
        QCOMPARE(cells[2], cell);
    } else {
        // The comma after the cell shows that the value ends where it should and that the next key
        // follows.
        QVERIFY(recordZero.contains(R"("sprite_name": )" + cell + ","));
        // Qt's own JSON reader has to get back the name as it was in the list, backslash and
        // quotes included, so the escapes are right for other readers too.
        const QJsonValue read = QJsonDocument::fromJson(text)["records"][0]["sprite_name"];
        QCOMPARE(read.toString().toUtf8(), name);
    }
    folder.write("table", text);
    const ToolRun imported = folder.run({"import", folder.file("game.smc"), folder.file("table")});
    QCOMPARE(imported.code, int{kExitDone});
    QVERIFY2(importToldOnlyItsWrites(imported), imported.err.c_str());
    // Each cell after the name still reaches its own field, so the image stays as it was.
    QCOMPARE(folder.read("game.smc"), tellingImage());
}

// Gives a main without a GUI. As the class with Q_OBJECT is defined in this .cpp, the moc output
// must be included after it.
QTEST_GUILESS_MAIN(TableTextTests)
#include "table_text_tests.moc"
