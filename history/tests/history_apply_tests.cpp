/*
 * Runs saves, imports, undos and redos against image files on disk and checks that the history
 * beside them tells the same story. Most tests save a RomFixture, open an OpenImage and a History
 * on its path, apply sets through applyWithHistory or applyStep, then compare the entries' kinds,
 * the undo and redo stacks, or the bytes that a replay gives. Another program is played by writing
 * to the file through the fixture, so that the History object learns of it only at its next apply.
 * Opening a second History on the same path checks that what was written to disk reads back as
 * what is held in memory.
 */
#include "history.h"
#include "history_fixture.h"
#include "history_messages.h"
#include "history_places.h"
#include "image_table.h"
#include "recorded_apply.h"
#include "rom_error.h"
#include "rom_fixture.h"
#include "undo_steps.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

#ifndef _WIN32
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace mordwick;

namespace {

// Applies the plan as the user's yes to any question would.
void applyPlan(History& history, const OpenImage& image, const std::optional<StepPlan>& plan)
{
    // The plan is dereferenced unchecked, so the caller must know that the stack was not empty.
    // Bytes changed outside are not asked about: the plan's set already holds the disk's bytes as
    // its before values, so the step goes through over them.
    const WriteOutcome outcome = applyStep(history, image, image.reader.identity(), *plan);
    if (!outcome.succeeded())
        QFAIL(("the step failed: " + outcome.failure).c_str());
}

std::vector<EntryKind> kindsOf(const History& history)
{
    // Entries are numbered from 1, so entry n is at index n - 1 here. Outside and Failed entries
    // count as well as changes.
    std::vector<EntryKind> kinds;
    for (int number = 1; number <= history.entryCount(); ++number)
        kinds.push_back(history.kind(number));
    return kinds;
}

}

class HistoryApplyTests : public QObject {
    Q_OBJECT

private slots:
    // Saves, imports, undos, redos, other programs' writes and new sessions at random: after each,
    // replaying the history over the image it began with gives the image on disk.
    void replayGivesTheImage_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("otherPrograms");
        QTest::addColumn<RomFixture::CopierHeader>("header");
        // Without other programs' writes the test is stricter: each plan must then find nothing
        // changed outside.
        for (const quint32 seed : {1U, 2U})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << false << RomFixture::CopierHeader::None;
        for (const quint32 seed : {3U, 4U, 5U})
            QTest::newRow(qPrintable(QStringLiteral("seed %1, other programs' writes").arg(seed)))
                << seed << true << RomFixture::CopierHeader::None;
        // The copier header moves the table within the file, which shows whether offsets in the
        // history are the file's and not the ROM's.
        QTest::newRow("seed 6, other programs' writes, a copier header") << 6U << true << RomFixture::CopierHeader::Before;
    }
    void replayGivesTheImage()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, otherPrograms);
        QFETCH(RomFixture::CopierHeader, header);
        // A fixed seed gives the same 300 steps at each run, so a failure can be repeated.
        QRandomGenerator random(seed);
        RomFixture rom(header);
        rom.save();
        // Taken before the first change, since a replay starts from the image as it was when the
        // history began.
        const QByteArray original = rom.fileBytes();
        const OpenImage image = openedImage(rom.path());
        History history = History::open(image.path);
        // True while the file may hold a byte that no entry has recorded yet; the replay cannot be
        // compared with the file until then.
        bool otherProgramWrote = false;
        for (int step = 0; step < 300; ++step) {
            // Of 100 choices, 40 are saves, 8 imports, 24 undos, 20 redos, 4 another program's
            // write and 4 a new session. Without other programs, 92 to 95 change nothing and only
            // repeat the comparison.
            const auto choice = random.bounded(100);
            const int record = static_cast<int>(random.bounded(8U));
            const int entriesBefore = history.entryCount();
            if (choice < 40) {
                std::vector<std::pair<int, std::uint8_t>> bytes;
                // The upper bound is excluded, so a save names 1 to 3 bytes. A random value may
                // equal the one already there, which makes a save that writes nothing possible.
                for (auto count = random.bounded(1, 4); count > 0; --count)
                    bytes.emplace_back(static_cast<int>(random.bounded(kRecordSize)), static_cast<std::uint8_t>(random.bounded(256)));
                applyOrFail(history, image, recordSave(image, record, bytes));
            } else if (choice < 48) {
                // The table is read from the disk at this moment, so the import's before bytes
                // match even just after another program's write.
                const std::vector<RecordBytes> before = readImageTable(image).records;
                std::vector<RecordBytes> after = before;
                // 200 random places across the whole table give an entry of many separate runs,
                // where a save has a few at most.
                for (int change = 0; change < 200; ++change)
                    after[random.bounded(static_cast<quint32>(kRecordCount))][random.bounded(kRecordSize)] =
                        static_cast<std::uint8_t>(random.bounded(256));
                applyOrFail(history, image, tableChangeSet("import table.tsv", image.reader.romStart(), before, after));
            } else if (choice < 92) {
                const bool undo = choice < 72;
                // 1 to 3 steps are asked for, at times more than the stack holds; the plan then
                // takes what there is. Only an empty stack gives no plan.
                const int steps = static_cast<int>(random.bounded(1, 4));
                const auto plan = undo ? planUndo(history, image, steps) : planRedo(history, image, steps);
                if (!plan) {
                    QVERIFY(undo ? history.undoable().empty() : history.redoable().empty());
                    // Nothing was written, so there is nothing new to compare.
                    continue;
                }
                // Only another program's write makes one; the user is taken to say yes.
                if (!otherPrograms)
                    QVERIFY(plan->changedOutside.empty());
                applyPlan(history, image, plan);
            } else if (choice < 96 && otherPrograms) {
                // One byte goes straight to the file, past the history. The offset passes through
                // fileOffsetOf because of the seed with a copier header.
                rom.overwriteOnDisk(image.fileOffsetOf(recordStart(record)) + RecordByte::MoveNumber,
                                    static_cast<std::uint8_t>(random.bounded(256)));
                otherProgramWrote = true;
                // Skips the end of the loop, where the flag just set would be worked out again and
                // the replay compared.
                continue;
            } else if (choice >= 96) {
                // A new session knows only what the file holds, so both stacks must come out of it
                // as they stand in memory. The steps after this go on with the history read back.
                const History again = History::open(image.path);
                QCOMPARE(again.undoable(), history.undoable());
                QCOMPARE(again.redoable(), history.redoable());
                history = History::open(image.path);
            }
            // A set that writes nothing records nothing, not even what another program wrote.
            otherProgramWrote = otherProgramWrote && history.entryCount() == entriesBefore;
            // A new entry means that an Outside entry before it took in the other program's bytes,
            // so the flag falls and the replay must match again. Where a save happened to write
            // nothing, entryCount stays, the flag stays up and the comparison waits.
            if (!otherProgramWrote)
                QCOMPARE(replayed(history, original), rom.fileBytes());
        }
        QVERIFY(history.notices().empty());
    }

    void otherProgramsChangeBeforeAnUndo()
    {
        RomFixture rom;
        // Three values of the one byte tell the sources apart: 80 is the original, 81 the save's
        // and 90 the other program's.
        rom.setRecord(0, {{RecordByte::MoveNumber, 80}});
        rom.save();
        const OpenImage image = openedImage(rom.path());
        History history = History::open(image.path);
        applyOrFail(history, image, recordSave(image, 0, {{RecordByte::MoveNumber, 81}}));
        // recordStart serves as the file offset directly, which holds only for an image without a
        // copier header. The second write is to a byte that the save never touched.
        rom.overwriteOnDisk(recordStart(0) + RecordByte::MoveNumber, 90);
        rom.overwriteOnDisk(recordStart(3) + RecordByte::Direction, 6);

        const auto plan = planUndo(history, image, 1);
        QVERIFY(plan);
        QCOMPARE(plan->set.label(), std::string("Undo Save it! F8B96"));
        // The history left 81 and the disk holds 90. Record 3's Direction is not listed, as the
        // undo would not write there.
        QCOMPARE(plan->changedOutside, (std::vector<ByteChange>{{recordStart(0) + RecordByte::MoveNumber, 81, 90}}));
        const std::vector<CellDifference> cells = cellsChangedOutside(*plan);
        QCOMPARE(cells.size(), std::size_t{1});
        QCOMPARE(cells.front().record, 0);
        QCOMPARE(message::overOtherProgramQuestion(cells, placesChangedOutside(*plan), 0, false),
                 std::string("Record F8B96 was changed by another program after this save. Undo it anyway? "
                             "The other program's change to Move # will be lost."));

        applyPlan(history, image, plan);
        // The Outside entry comes before the Undo, so a replay goes 80, 81, 90 and back to 80;
        // without it the 90 that the undo replaces would be in no entry.
        QCOMPARE(kindsOf(history), (std::vector<EntryKind>{EntryKind::Change, EntryKind::Outside, EntryKind::Undo}));
        QCOMPARE(rom.recordOnDisk(0).at(RecordByte::MoveNumber), char(80));
        // The other program's change that the undo did not write over stays.
        QCOMPARE(rom.recordOnDisk(3).at(RecordByte::Direction), char(6));
        // The redo stack names the save that was undone, entry 1, and not the Undo entry, which is
        // number 3.
        QCOMPARE(history.redoable(), std::vector<int>{1});
    }

    // A change made between the plan and its apply refuses the step, as a save is refused.
    void changeAfterThePlan()
    {
        RomFixture rom;
        rom.save();
        const OpenImage image = openedImage(rom.path());
        History history = History::open(image.path);
        applyOrFail(history, image, recordSave(image, 0, {{RecordByte::MoveNumber, 5}}));
        // The plan's set now expects 5 on the disk and would write 0.
        const auto plan = planUndo(history, image, 1);
        // With 9 in place of the expected 5, the step has to be refused, or the other program's
        // byte would be lost without a question.
        rom.overwriteOnDisk(recordStart(0) + RecordByte::MoveNumber, 9);
        const WriteOutcome outcome = applyStep(history, image, image.reader.identity(), *plan);
        QCOMPARE(outcome.changedOnDisk.size(), std::size_t{1});
        // The Undo is recorded before the image is touched, so a refused one is already in the
        // file as entry 3. The Failed line after it takes it back.
        QCOMPARE(kindsOf(history), (std::vector<EntryKind>{EntryKind::Change, EntryKind::Outside, EntryKind::Undo, EntryKind::Failed}));
        QVERIFY(!history.happened(3));
        // As entry 3 did not happen, the save is still there to undo, both in memory and when the
        // file is read anew.
        QCOMPARE(history.undoable(), std::vector<int>{1});
        QCOMPARE(History::open(image.path).undoable(), std::vector<int>{1});
        QCOMPARE(rom.recordOnDisk(0).at(RecordByte::MoveNumber), char(9));
    }

    void newChangeEndsRedo()
    {
        RomFixture rom;
        rom.save();
        const OpenImage image = openedImage(rom.path());
        History history = History::open(image.path);
        applyOrFail(history, image, recordSave(image, 0, {{RecordByte::MoveNumber, 5}}));
        // Entry 2 is the Undo, so the save that follows is entry 3.
        applyPlan(history, image, planUndo(history, image, 1));
        QCOMPARE(history.redoable(), std::vector<int>{1});
        applyOrFail(history, image, recordSave(image, 1, {{RecordByte::MoveNumber, 6}}));
        QVERIFY(history.redoable().empty());
        QVERIFY(!planRedo(history, image, 1));
        // Entry 1 stays in the file but is in neither stack: it was undone, and the new change
        // ended its redo.
        QCOMPARE(history.undoable(), std::vector<int>{3});
    }

    void nothingWrittenNothingRecorded()
    {
        RomFixture rom;
        rom.save();
        const OpenImage image = openedImage(rom.path());
        History history = History::open(image.path);
        // The fixture's records start as zeros, so setting Type to 0 changes no byte. That counts
        // as success, yet must not make a history file.
        QVERIFY(applyWithHistory(history, image, image.reader.identity(), recordSave(image, 0, {{RecordByte::Type, 0}})).succeeded());
        QVERIFY(!history.exists());
        QVERIFY(!QFile::exists(QString::fromStdString(history.path())));
    }

    // What is at the history's path and is not a regular file is never opened, nor replaced: the
    // save writes nothing.
    void historyPathNotARegularFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("a FIFO") << QStringLiteral("fifo");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("a link to /dev/null") << QStringLiteral("device");
    }
    void historyPathNotARegularFile()
    {
#ifdef _WIN32
        QSKIP("FIFOs and /dev are POSIX's");
#else
        QFETCH(QString, what);
        RomFixture rom;
        rom.save();
        const OpenImage image = openedImage(rom.path());
        // Opened while nothing is at the path, so this object has seen no history. The save below
        // must find out for itself what has been put there since.
        History history = History::open(image.path);
        const QByteArray path = QFile::encodeName(QString::fromStdString(history.path()));
        if (what == QLatin1String("fifo"))
            QVERIFY(::mkfifo(path.constData(), 0600) == 0);
        else if (what == QLatin1String("folder"))
            QVERIFY(::mkdir(path.constData(), 0700) == 0);
        else
            QVERIFY(::symlink("/dev/null", path.constData()) == 0);
        // Opening throws, while the apply further down reports the same trouble in its outcome.
        QVERIFY_THROWS_EXCEPTION(RomError, History::open(image.path));
        const WriteOutcome outcome =
            applyWithHistory(history, image, image.reader.identity(), recordSave(image, 0, {{RecordByte::MoveNumber, 5}}));
        QVERIFY(outcome.failure.find("it is not a regular file") != std::string::npos);
        // The fixture's image is all zeros, so the save's 5 would show if it had been written.
        QCOMPARE(rom.fileBytes(), QByteArray(rom.fileBytes().size(), '\0'));
        // The link must still be a link: a history made by renaming a new file over the path would
        // have replaced it.
        QVERIFY(QFileInfo(QString::fromStdString(history.path())).isSymLink() == (what == QLatin1String("device")));
#endif
    }

    void imageRenamedOverBetweenEntries()
    {
        RomFixture rom;
        rom.save();
        const QByteArray original = rom.fileBytes();
        OpenImage image = openedImage(rom.path());
        History history = History::open(image.path);
        applyOrFail(history, image, recordSave(image, 0, {{RecordByte::MoveNumber, 5}}));
        // The fixture's own bytes never received the save's 5, so the file it puts in place has 0
        // there as well as the new 0x44.
        rom.setRecord(2, {{RecordByte::SpriteLow, 0x44}});
        rom.replaceOnDisk(RomFixture::Replacement::RenamedOver);
        // Moves the reader to the file now at the path; recordSave and the identity given to the
        // apply both come from it.
        image.reopenIfReplaced();
        applyOrFail(history, image, recordSave(image, 1, {{RecordByte::MoveNumber, 6}}));
        QCOMPARE(kindsOf(history), (std::vector<EntryKind>{EntryKind::Change, EntryKind::Outside, EntryKind::Change}));
        // The new image has Move # 0 in record 0 and 0x44 in record 2's Sprite #.
        const Entry outside = history.entry(2);
        // One run takes record 0's Move # from 5 back to 0, the other record 2's byte from 0 to
        // 0x44.
        QCOMPARE(outside.runs.size(), std::size_t{2});
        QCOMPARE(replayed(history, original), rom.fileBytes());
        // Two steps back are entries 3 and 1, as an Outside entry is not undoable. Entry 1 left 5
        // where the disk has 0, hence a byte changed outside.
        QVERIFY(!planUndo(history, image, 2)->changedOutside.empty());
    }

    // Where the image's folder cannot be written, the history lives in the user's data folder.
    void readOnlyFolder()
    {
#ifdef _WIN32
        QSKIP("a folder that its owner cannot write is a POSIX matter");
#else
        RomFixture rom;
        rom.save();
        QTemporaryDir data;
        // The image and the data folder are opened to all users because, under root, the file user
        // becomes one that owns neither. The image's folder loses its write permission, so the
        // image can be written but no file made beside it.
        QVERIFY(::chmod(QFile::encodeName(data.path()).constData(), 0777) == 0);
        QVERIFY(::chmod(QFile::encodeName(rom.path()).constData(), 0666) == 0);
        QVERIFY(::chmod(QFile::encodeName(rom.folder()).constData(), 0555) == 0);
        // Set before the history is opened, as the place in the data folder is worked out from it.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        // root writes into any folder, whatever its mode; its file user is made another meanwhile.
        if (::geteuid() == 0)
            ::setfsuid(65534);
        const OpenImage image = openedImage(rom.path());
        History history = History::open(image.path);
        const ChangeSet save = recordSave(image, 0, {{RecordByte::MoveNumber, 5}});
        const WriteOutcome outcome = applyWithHistory(history, image, image.reader.identity(), save);
        const History read = History::open(image.path);
        // Asked for while XDG_DATA_HOME is still set, or the path would be in another folder.
        const HistoryPlaces places = historyPlaces(image.path);
        // All is put back before the first check, because a failing check returns at once and
        // would leave the user, the folder's mode and the variable changed for later tests.
        // setfsuid does not alter the effective user, so this test of geteuid answers as the first
        // did.
        if (::geteuid() == 0)
            ::setfsuid(0);
        ::chmod(QFile::encodeName(rom.folder()).constData(), 0700);
        qunsetenv("XDG_DATA_HOME");
        QVERIFY2(outcome.succeeded(), outcome.failure.c_str());
        QCOMPARE(history.path(), places.inDataFolder);
        QVERIFY(QString::fromStdString(places.inDataFolder).startsWith(data.path() + QStringLiteral("/mordwick/game.smc-")));
        QVERIFY(!QFile::exists(QString::fromStdString(places.beside)));
        QCOMPARE(read.path(), places.inDataFolder);
        QCOMPARE(read.entryCount(), 1);
#endif
    }

    // Two programs saving at once, each with its own history of the one file: whole lines, each
    // entry following the last, and no entry of another program's change between them.
    void twoAppenders()
    {
        RomFixture rom;
        rom.save();
        const QByteArray original = rom.fileBytes();
        constexpr int kSaves = 60;
        std::vector<std::string> failures[2];
        const auto saver = [&](int record) {
            // Each thread opens its own image and History and shares only the files, as two
            // programs would.
            const OpenImage image = openedImage(rom.path());
            History history = History::open(image.path);
            for (int save = 1; save <= kSaves; ++save) {
                // Each saver reads and writes only its own record, so its before byte cannot be
                // out of date. The values 1 to 60 differ from one save to the next, so each save
                // makes an entry.
                const ChangeSet set = recordSave(image, record, {{RecordByte::MoveNumber, static_cast<std::uint8_t>(save)}});
                const WriteOutcome outcome = applyWithHistory(history, image, image.reader.identity(), set);
                // Failures are gathered per thread, each in its own vector, and checked on the
                // test's thread after both have ended.
                if (!outcome.succeeded())
                    failures[record].push_back(outcome.failure);
            }
        };
        std::thread first(saver, 0);
        std::thread second(saver, 1);
        first.join();
        second.join();
        QCOMPARE(failures[0], std::vector<std::string>{});
        QCOMPARE(failures[1], std::vector<std::string>{});
        const History read = History::open(rom.path().toStdString());
        QCOMPARE(read.notices(), std::vector<std::string>{});
        // 60 saves from each of two savers make 120 entries; a lost or overwritten line would give
        // fewer.
        QCOMPARE(read.entryCount(), 2 * kSaves);
        // An Outside entry here would mean that one history took the other's recorded save for an
        // unrecorded write.
        for (int number = 1; number <= read.entryCount(); ++number)
            QCOMPARE(read.kind(number), EntryKind::Change);
        QCOMPARE(replayed(read, original), rom.fileBytes());
    }
};

QTEST_GUILESS_MAIN(HistoryApplyTests)
#include "history_apply_tests.moc"
