#include "rom_error.h"
#include "rom_file.h"
#include "rom_fixture.h"

#include <QTest>

class RomFileTests : public QObject {
    Q_OBJECT

private slots:
    void openRefusesMissingFileAndFolder();
};

void RomFileTests::openRefusesMissingFileAndFolder()
{
    RomFixture rom(64);
    QVERIFY_THROWS_EXCEPTION(RomError, RomReadHandle::open(rom.path().toStdString()));
    QVERIFY_THROWS_EXCEPTION(RomError, RomReadHandle::open(rom.folder().toStdString()));
}

QTEST_GUILESS_MAIN(RomFileTests)
#include "rom_file_tests.moc"
