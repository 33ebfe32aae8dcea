/*
 * Checks what History::open makes of a history file that was cut, damaged or given lines that do
 * not fit, and that labels survive the way to the file and back. Most tests take the text that
 * ThreeSaves leaves, put an altered copy in its place and open the history anew. Reading keeps the
 * entries before the first bad line and tells of that line in a notice; a header of another format
 * throws instead.
 */
#include "history.h"
#include "history_fixture.h"
#include "history_messages.h"
#include "recorded_apply.h"
#include "rom_error.h"
#include "rom_fixture.h"

#include <QTest>

using namespace mordwick;

namespace {

// An image with a history of three saves of record 0's Move #: 1, 2, 3.
struct ThreeSaves {
    // The members below are ready by now, so the saves run on an open image. The text then has
    // four lines: the header and entries 1 to 3, entry n on line n.
    ThreeSaves()
    {
        for (std::uint8_t value = 1; value <= 3; ++value)
            applyOrFail(history, image, recordSave(image, 0, {{RecordByte::MoveNumber, value}}));
        text = historyText(history.path());
    }
    // Where line n (from 0, the header) starts.
    qsizetype lineStart(int line) const
    {
        qsizetype at = 0;
        for (int passed = 0; passed < line; ++passed)
            at = text.indexOf('\n', at) + 1;
        return at;
    }

    // The order of these members matters, as they are initialized from top to bottom: the fixture
    // is saved while original is set, before image opens the file and history looks beside it.
    RomFixture rom;
    QByteArray original = (rom.save(), rom.fileBytes());
    OpenImage image = openedImage(rom.path());
    History history = History::open(image.path);
    QByteArray text;
};

}

class HistoryFileTests : public QObject {
    Q_OBJECT

private slots:
    void cutAtEveryByteOfTheLastTwoLines()
    {
        const ThreeSaves saved;
        const qsizetype secondLast = saved.lineStart(2);
        const qsizetype last = saved.lineStart(3);
        // The last cut leaves out just the final line end. Even then entry 3 does not count, as a
        // line without its end is taken as torn.
        for (qsizetype cut = secondLast; cut < saved.text.size(); ++cut) {
            putHistoryText(saved.history.path(), saved.text.left(cut));
            const History read = History::open(saved.image.path);
            const int whole = cut < last ? 1 : 2;
            // A cut exactly between two lines leaves a shorter history that looks complete, so
            // there is nothing to tell of.
            const bool atLineEnd = cut == secondLast || cut == last;
            QCOMPARE(read.entryCount(), whole);
            const std::vector<int> undoable = whole == 1 ? std::vector<int>{1} : std::vector<int>{1, 2};
            QCOMPARE(read.undoable(), undoable);
            QCOMPARE(read.notices(), atLineEnd ? std::vector<std::string>{}
                                               : std::vector<std::string>{message::historyCutShort(read.path())});
        }
    }

    // The next entry follows the last whole one; the torn line is gone from the file.
    void appendAfterACut()
    {
        ThreeSaves saved;
        // Ten bytes of entry 3's line remain. The image itself keeps that save's value, so the
        // disk holds 3 where the history now ends with 2.
        putHistoryText(saved.history.path(), saved.text.left(saved.lineStart(3) + 10));
        History read = History::open(saved.image.path);
        QCOMPARE(read.notices().size(), std::size_t{1});
        // This one apply drops the torn line, records the byte that no entry explains as entry 3,
        // and adds the save as entry 4.
        applyOrFail(read, saved.image, recordSave(saved.image, 1, {{RecordByte::Direction, 4}}));
        const History again = History::open(saved.image.path);
        QCOMPARE(again.notices(), std::vector<std::string>{});
        QCOMPARE(again.entryCount(), 4);
        // The cut entry's byte is in the image: the history can only record it as another program's.
        QCOMPARE(again.kind(3), EntryKind::Outside);
        QCOMPARE(again.kind(4), EntryKind::Change);
        QCOMPARE(replayed(again, saved.original), saved.rom.fileBytes());
    }

    void damagedLine_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("entriesRead");
        // The replacement puts a 0 in front of the checksum's digits, and in the last row a 9 in
        // front of the first number of the runs. The lines stay well formed, so only the checksum
        // can tell.
        QTest::newRow("a checksum digit changed") << 2 << QByteArray(R"("check":")") << QByteArray(R"("check":"0)") << 1;
        QTest::newRow("a byte of a label changed") << 2 << QByteArray("Save it!") << QByteArray("Save it?") << 1;
        QTest::newRow("the last line's bytes changed") << 3 << QByteArray(R"("runs":[[)") << QByteArray(R"("runs":[[9)") << 2;
    }
    void damagedLine()
    {
        QFETCH(int, line);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, entriesRead);
        const ThreeSaves saved;
        QByteArray text = saved.text;
        const qsizetype at = text.indexOf(from, saved.lineStart(line));
        // The search runs on to the end of the text, so this makes sure that the match is in the
        // line meant and not in a later one.
        QVERIFY(at > 0 && at < saved.lineStart(line + 1));
        text.replace(at, from.size(), to);
        putHistoryText(saved.history.path(), text);
        const History read = History::open(saved.image.path);
        QCOMPARE(read.entryCount(), entriesRead);
        QCOMPARE(read.notices(), std::vector<std::string>{message::historyLineDamaged(read.path(), entriesRead + 1)});
    }

    // Lines whose checksums hold but which do not follow: each ends what is read.
    void lineThatDoesNotFollow_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("entriesRead");
        const std::string when = "2024-01-01T00:00:00.000Z";
        // entryLine gives each line a checksum that holds, so what is refused is the entry's
        // number or the entries that it names.
        const auto line = [](const Entry& entry) { return QByteArray::fromStdString(entryLine(entry)); };
        // Entry 3 is on top of the undo stack, so an undo has to name 3 first; 4 is the number
        // that should come next.
        QTest::newRow("an undo of an entry not on top") << line({4, EntryKind::Undo, {2}, when, "Undo", {}, {}, {}}) << 3;
        QTest::newRow("a redo with nothing undone") << line({4, EntryKind::Redo, {3}, when, "Redo", {}, {}, {}}) << 3;
        QTest::newRow("numbered as another entry") << line({3, EntryKind::Change, {}, when, "Save", {}, {}, {}}) << 3;
        QTest::newRow("a failure of an entry before the last") << line({4, EntryKind::Failed, {2}, when, "why", {}, {}, {}}) << 3;
    }
    void lineThatDoesNotFollow()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, entriesRead);
        const ThreeSaves saved;
        putHistoryText(saved.history.path(), saved.text + line);
        const History read = History::open(saved.image.path);
        QCOMPARE(read.entryCount(), entriesRead);
        QCOMPARE(read.notices(), std::vector<std::string>{message::historyLineDamaged(read.path(), entriesRead + 1)});
    }

    void notAHistory()
    {
        const ThreeSaves saved;
        // The first line says what the file is. Without a header that is known there are no
        // entries to keep, so opening fails outright.
        putHistoryText(saved.history.path(), "{\"format\":\"something else\"}\n");
        QVERIFY_THROWS_EXCEPTION(RomError, History::open(saved.image.path));
    }

    // Labels as names make them: quotes, backslashes, control characters, UTF-8 and bytes that are not.
    void labelsReadBack_data()
    {
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<QByteArray>("readBack");
        QTest::newRow("quotes and a backslash") << QByteArray(R"(import "a\b".tsv)") << QByteArray(R"(import "a\b".tsv)");
        QTest::newRow("a tab and a line end") << QByteArray("Save it! F8B96 A\tB\nC") << QByteArray("Save it! F8B96 A\tB\nC");
        QTest::newRow("UTF-8") << QByteArray("Save it! F8B96 Héro →") << QByteArray("Save it! F8B96 Héro →");
        // The lone byte E9 begins no valid UTF-8 sequence here, and comes back as the replacement
        // character U+FFFD, whose UTF-8 bytes are EF BF BD.
        QTest::newRow("not UTF-8") << QByteArray("Save it! F8B96 H\xE9ro") << QByteArray("Save it! F8B96 H\xEF\xBF\xBDro");
    }
    void labelsReadBack()
    {
        QFETCH(QByteArray, label);
        QFETCH(QByteArray, readBack);
        RomFixture rom;
        rom.save();
        const OpenImage image = openedImage(rom.path());
        History history = History::open(image.path);
        ChangeSet set(label.toStdString());
        // One byte that really changes, 0 to 7, is needed, since a set that writes nothing leaves
        // no entry to read the label from.
        set.add({recordStart(5), 0, 7});
        applyOrFail(history, image, set);
        // Read by a new History, so that the label comes from the file and not from the memory of
        // the one that wrote it.
        const History read = History::open(image.path);
        QCOMPARE(QByteArray::fromStdString(read.entry(1).label), readBack);
        QCOMPARE(read.entry(1).runs.front().after, std::vector<std::uint8_t>{7});
    }
};

QTEST_GUILESS_MAIN(HistoryFileTests)
#include "history_file_tests.moc"
