/*
 * Pins down which file systems are relied on to report changes made to a file. The rows carry what
 * the platform says of a place, a drive type and a file system name on Windows and a mount's magic
 * number elsewhere, and go straight to the decision function, so no such drive or mount has to
 * exist. What is not recognized must count as not telling.
 */
#include "file_system_notices.h"

#include <QTemporaryDir>
#include <QTest>

#ifdef _WIN32
#include <windows.h>
#else
#include <linux/magic.h>
#endif

using namespace mordwick;

class FileSystemNoticesTests : public QObject {
    Q_OBJECT

private slots:
    void fileSystemsThatTellOfEveryChange_data();
    void fileSystemsThatTellOfEveryChange();
    void pathThatCannotBeAskedIsTakenNotToTell();
};

void FileSystemNoticesTests::fileSystemsThatTellOfEveryChange_data()
{
#ifdef _WIN32
    // QTest wants each streamed value in its column's exact type, hence the casts around the drive
    // type macros below.
    QTest::addColumn<unsigned>("driveType");
    QTest::addColumn<QString>("fileSystem");
    QTest::addColumn<bool>("tells");

    QTest::newRow("NTFS on a fixed disk") << unsigned(DRIVE_FIXED) << "NTFS" << true;
    QTest::newRow("ReFS on a fixed disk") << unsigned(DRIVE_FIXED) << "ReFS" << true;
    QTest::newRow("exFAT on a memory stick") << unsigned(DRIVE_REMOVABLE) << "exFAT" << true;
    QTest::newRow("FAT32 on a RAM disk") << unsigned(DRIVE_RAMDISK) << "FAT32" << true;
    QTest::newRow("a name in other letters") << unsigned(DRIVE_FIXED) << "ntfs" << true;
    // The name alone would pass. The drive type has to overrule it, since a change made on the
    // server need not be reported to this machine.
    QTest::newRow("a network share, NTFS on its server") << unsigned(DRIVE_REMOTE) << "NTFS" << false;
    // Here the drive type would pass, and the name has to decide.
    QTest::newRow("a user-mode file system on a fixed drive letter") << unsigned(DRIVE_FIXED) << "FUSE-sshfs"
                                                                     << false;
    QTest::newRow("a drive of unknown type") << unsigned(DRIVE_UNKNOWN) << "NTFS" << false;
#else
    QTest::addColumn<std::uint32_t>("type");
    QTest::addColumn<bool>("tells");

    QTest::newRow("ext4") << std::uint32_t{EXT4_SUPER_MAGIC} << true;
    QTest::newRow("XFS") << std::uint32_t{XFS_SUPER_MAGIC} << true;
    QTest::newRow("Btrfs") << std::uint32_t{BTRFS_SUPER_MAGIC} << true;
    QTest::newRow("tmpfs") << std::uint32_t{TMPFS_MAGIC} << true;
    QTest::newRow("overlayfs, a container's root") << std::uint32_t{OVERLAYFS_SUPER_MAGIC} << true;
    QTest::newRow("FAT on a memory stick") << std::uint32_t{MSDOS_SUPER_MAGIC} << true;
    QTest::newRow("NFS") << std::uint32_t{NFS_SUPER_MAGIC} << false;
    QTest::newRow("SMB") << std::uint32_t{SMB_SUPER_MAGIC} << false;
    // The column is unsigned because these bits, read as a signed 32-bit number, would be
    // negative.
    QTest::newRow("CIFS, a magic number with the top bit set") << std::uint32_t{CIFS_SUPER_MAGIC} << false;
    QTest::newRow("SMB2") << std::uint32_t{SMB2_SUPER_MAGIC} << false;
    QTest::newRow("FUSE: sshfs, a cloud drive") << std::uint32_t{FUSE_SUPER_MAGIC} << false;
    QTest::newRow("9p, a virtual machine's shared folder") << std::uint32_t{V9FS_MAGIC} << false;
    QTest::newRow("Ceph") << std::uint32_t{CEPH_SUPER_MAGIC} << false;
    QTest::newRow("a type not known") << std::uint32_t{0x12345678} << false;
#endif
}

void FileSystemNoticesTests::fileSystemsThatTellOfEveryChange()
{
    QFETCH(bool, tells);
#ifdef _WIN32
    QFETCH(unsigned, driveType);
    QFETCH(QString, fileSystem);
    QCOMPARE(volumeTellsOfEveryChange(driveType, fileSystem.toStdWString()), tells);
#else
    QFETCH(std::uint32_t, type);
    QCOMPARE(mountTellsOfEveryChange(type), tells);
#endif
}

void FileSystemNoticesTests::pathThatCannotBeAskedIsTakenNotToTell()
{
#ifdef _WIN32
    QSKIP("Windows tells of a missing path's drive");
#endif
    // The folder named missing is not created in the fresh temporary one, so asking about the path
    // fails, and the answer has to be false, not an exception.
    QTemporaryDir dir;
    QVERIFY(!toldOfEveryChange(dir.filePath(QStringLiteral("missing/image.smc")).toStdString()));
}

QTEST_GUILESS_MAIN(FileSystemNoticesTests)
#include "file_system_notices_tests.moc"
