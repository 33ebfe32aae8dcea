// Windows only: the editor with an image whose path is beyond ASCII, and with an image that
// another program moves away and writes anew while the editor holds it open.
#include "editor_harness.h"
#include "shown_record.h"

#include "control_names.h"
#include "record_table.h"
#include "typed_length.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <windows.h>

using namespace mordwick;

namespace {

class WindowsImageTests : public QObject {
    Q_OBJECT

private slots:
    void imageBeyondAscii();
    void imageMovedAwayAndWrittenAnew();
};

void WindowsImageTests::imageBeyondAscii()
{
    RomFixture rom;
    rom.setRecord(0, {{RecordByte::MoveNumber, 7}});
    rom.save();
    const QString folder = rom.folder() + QStringLiteral("/Ŝpritë 数据");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/mörđwick Ω.smc");
    QVERIFY(QFile::copy(rom.path(), path));
    EditorHarness editor;

    editor.load(folder + QStringLiteral("/missing Ω.smc"));
    QCOMPARE(editor.dialogs.messages.size(), 1);
    QVERIFY2(editor.dialogs.messages[0].text.startsWith(
                 QStringLiteral("Cannot load %1: it cannot be opened: ")
                     .arg(QDir::toNativeSeparators(folder + QStringLiteral("/missing Ω.smc")))),
             qPrintable(editor.dialogs.messages[0].text));

    editor.load(path);
    QCOMPARE(editor.dialogs.messages.size(), 1);
    QCOMPARE(editor.text(control_name::offsetBox)->text(), QStringLiteral("F8B96"));
    QCOMPARE(editor.text(control_name::moveNumberBox)->text(), QStringLiteral("7"));
    setShownText(editor.text(control_name::moveNumberBox), QStringLiteral("200"));
    editor.click(control_name::saveButton);
    QCOMPARE(editor.dialogs.messages.size(), 1);
    QCOMPARE(int(uchar(fileBytesAt(path)[recordStart(0) + RecordByte::MoveNumber])), 200);
}

void WindowsImageTests::imageMovedAwayAndWrittenAnew()
{
    // The other program's way to replace a file that is open: move it away, then write the new
    // one under its name. Both steps succeed because the editor shares deletion.
    ShownRecord fixture(1, 0);
    auto& [rom, editor] = fixture;
    const QString moved = rom.folder() + QStringLiteral("/game.bak");
    const std::wstring from = QDir::toNativeSeparators(rom.path()).toStdWString();
    QVERIFY(MoveFileExW(from.c_str(), QDir::toNativeSeparators(moved).toStdWString().c_str(), 0));
    rom.setRecord(ShownRecord::kDefaultRecord, {{RecordByte::MoveNumber, 51}});
    rom.save();
    const QByteArray movedBytes = fileBytesAt(moved);
    const QByteArray newBytes = rom.fileBytes();
    setShownText(editor.text(control_name::moveNumberBox), QStringLiteral("200"));

    // As on Linux for a replaced image: the save asks first, and cancelled it writes nothing.
    editor.click(control_name::saveButton);
    QCOMPARE(editor.dialogs.confirmations.size(), 1);
    QCOMPARE(rom.fileBytes(), newBytes);
    QCOMPARE(fileBytesAt(moved), movedBytes);

    // Gone ahead, it writes into the new file only.
    editor.dialogs.goAhead = true;
    editor.click(control_name::saveButton);
    QCOMPARE(int(uchar(rom.recordOnDisk(ShownRecord::kDefaultRecord)[RecordByte::MoveNumber])), 200);
    QCOMPARE(fileBytesAt(moved), movedBytes);
    QVERIFY(editor.dialogs.messages.isEmpty());
}

}

QTEST_MAIN(WindowsImageTests)
#include "windows_image_tests.moc"
