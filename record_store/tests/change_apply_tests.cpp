// The one apply step, against what other programs do between the read and the writes: the bytes
// on disk are checked after each order of events.
#include "change_apply.h"

#include "image_reader.h"
#include "open_image.h"
#include "rom_error.h"
#include "rom_fixture.h"
#include "system_files.h"

#include <QFile>
#include <QTest>

#include <array>
#include <span>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

using namespace mordwick;

namespace {

// What another program does after the set was made from the bytes read, before it is applied.
enum class Meanwhile {
    Nothing,
    WritesAByteOfTheSet,   // one that the set writes
    WritesAHeldByte,       // one that the set holds, writing nothing there
    WritesAnotherByte,     // one outside the set
    CutsItShort,           // before the last byte of the set
    RenamesANewFileOver,
    Removes,
};

// A 64-byte image: the set writes 10 to 12 (0 → 1, 2, 3) and holds 13 (0).
constexpr std::array<ByteChange, 4> kChanges{{{10, 0, 1}, {11, 0, 2}, {12, 0, 3}, {13, 0, 0}}};

ChangeSet setOf(std::span<const ByteChange> changes)
{
    ChangeSet set("test");
    for (const ByteChange& change : changes)
        set.add(change);
    return set;
}

QByteArray withSet(QByteArray bytes)
{
    for (const ByteChange& change : kChanges)
        bytes[static_cast<qsizetype>(change.offset)] = static_cast<char>(change.after);
    return bytes;
}

}

Q_DECLARE_METATYPE(Meanwhile)

class ChangeApplyTests : public QObject {
    Q_OBJECT

private slots:
    void ordersOfEvents_data();
    void ordersOfEvents();
    void nothingToWriteOpensNothing();
};

void ChangeApplyTests::ordersOfEvents_data()
{
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<std::vector<ByteChange>>("changedOnDisk");
    QTest::addColumn<QString>("failure");

    const std::vector<ByteChange> none;
    QTest::newRow("nothing meanwhile") << Meanwhile::Nothing << true << none << QString();
    QTest::newRow("a byte that the set writes") << Meanwhile::WritesAByteOfTheSet << false
                                                << std::vector<ByteChange>{{11, 0, 0x77}} << QString();
    QTest::newRow("a byte that the set holds") << Meanwhile::WritesAHeldByte << false
                                               << std::vector<ByteChange>{{13, 0, 0x77}} << QString();
    QTest::newRow("a byte outside the set") << Meanwhile::WritesAnotherByte << true << none << QString();
    QTest::newRow("cut short before the set's end")
        << Meanwhile::CutsItShort << false << none
        << QStringLiteral("offset D lies outside the file, which has 13 bytes");
    QTest::newRow("a new file renamed over") << Meanwhile::RenamesANewFileOver << false << none
                                             << QStringLiteral("another file is at that path now");
    QTest::newRow("removed") << Meanwhile::Removes << false << none << nothingThereReason();
}

void ChangeApplyTests::ordersOfEvents()
{
    QFETCH(Meanwhile, meanwhile);
    QFETCH(bool, applied);
    QFETCH(std::vector<ByteChange>, changedOnDisk);
    QFETCH(QString, failure);
    if (meanwhile == Meanwhile::RenamesANewFileOver)
        if (const char* why = RomFixture::cannotReplace(RomFixture::Replacement::RenamedOver))
            QSKIP(why);
    if (meanwhile == Meanwhile::Removes && deletedNamesStayWhileOpen())
        QSKIP(kDeletedNamesStay);
    RomFixture rom(64);
    rom.save();
    OpenImage image;
    image.path = rom.path().toStdString();
    image.reader = ImageReader::open(image.path);
    const QString kept = rom.keepFileOnDisk();

    QByteArray disk(64, '\0');
    switch (meanwhile) {
    case Meanwhile::Nothing:
        break;
    case Meanwhile::WritesAByteOfTheSet:
        rom.overwriteOnDisk(11, 0x77);
        disk[11] = '\x77';
        break;
    case Meanwhile::WritesAHeldByte:
        rom.overwriteOnDisk(13, 0x77);
        disk[13] = '\x77';
        break;
    case Meanwhile::WritesAnotherByte:
        rom.overwriteOnDisk(40, 0x77);
        disk[40] = '\x77';
        break;
    case Meanwhile::CutsItShort:
        rom.cutShortOnDisk(13);
        disk.truncate(13);
        break;
    case Meanwhile::RenamesANewFileOver:
        rom.replaceOnDisk(RomFixture::Replacement::RenamedOver);
        break;
    case Meanwhile::Removes:
        rom.replaceOnDisk(RomFixture::Replacement::Removed);
        break;
    }

    const WriteOutcome outcome = applyChanges(image, image.reader.identity(), setOf(kChanges));

    QCOMPARE(outcome.succeeded(), applied);
    QCOMPARE(outcome.changedOnDisk, changedOnDisk);
    QCOMPARE(QString::fromStdString(outcome.failure), failure);
    QCOMPARE(outcome.written, applied ? std::size_t{3} : std::size_t{0});
    // The file that was read holds the set or what the other program left, never a mix.
    QCOMPARE(fileBytesAt(kept), applied ? withSet(disk) : disk);
    if (meanwhile == Meanwhile::RenamesANewFileOver)
        QCOMPARE(rom.fileBytes(), QByteArray(64, '\0'));
}

void ChangeApplyTests::nothingToWriteOpensNothing()
{
    // Held bytes alone: an import of the image's own table into an image that cannot be written.
    RomFixture rom(64);
    rom.save();
    OpenImage image;
    image.path = rom.path().toStdString();
    image.reader = ImageReader::open(image.path);
    QVERIFY(QFile::setPermissions(rom.path(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
    const std::array<ByteChange, 2> heldBytes{{{10, 0, 0}, {11, 0, 0}}};
    const ChangeSet held = setOf(heldBytes);
#ifdef __linux__
    const int events = inotify_init1(IN_NONBLOCK);
    QVERIFY(events >= 0);
    QVERIFY(inotify_add_watch(events, image.path.c_str(), IN_OPEN) >= 0);
#endif

    const WriteOutcome outcome = applyChanges(image, image.reader.identity(), held);

    QVERIFY(outcome.succeeded());
#ifdef __linux__
    alignas(inotify_event) char buffer[4096];
    QCOMPARE(read(events, buffer, sizeof buffer), ssize_t{-1});
    close(events);
#endif
    QCOMPARE(rom.fileBytes(), QByteArray(64, '\0'));
}

QTEST_GUILESS_MAIN(ChangeApplyTests)
#include "change_apply_tests.moc"
