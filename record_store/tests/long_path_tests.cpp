// Windows only: which full paths take the extended-length form, and what that form is.
#include "long_paths.h"
#include "path_of_length.h"

#include <QTest>

using namespace mordwick;

namespace {

// Each row pairs a path with the text that extendedLengthPath must return for it; where the two
// are equal, the path has to come back untouched.
class LongPathTests : public QObject {
    Q_OBJECT

private slots:
    void fullPaths_data();
    void fullPaths();
};

void LongPathTests::fullPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    // 259 and 260 stand on either side of the limit: with its terminating null, a path of 259
    // characters just fills the 260 of MAX_PATH.
    const QString driveAtLimit = pathOfLength(QStringLiteral("C:\\"), 259);
    const QString driveLong = pathOfLength(QStringLiteral("C:\\"), 260);
    const QString lowerDriveLong = pathOfLength(QStringLiteral("d:\\"), 300);
    const QString uncAtLimit = pathOfLength(QStringLiteral("\\\\server\\share\\"), 259);
    const QString uncLong = pathOfLength(QStringLiteral("\\\\server\\share\\"), 300);
    // The long paths from here on must stay as they are. Two carry the extended prefix already,
    // and a second one would spoil them; a device path has a prefix of its own. The relative and
    // the rooted path still depend on the current folder or drive, which Windows does not fill in
    // behind the extended prefix.
    const QString extendedLong = QStringLiteral("\\\\?\\") + driveLong;
    const QString extendedUncLong = pathOfLength(QStringLiteral("\\\\?\\UNC\\server\\share\\"), 300);
    const QString deviceLong = pathOfLength(QStringLiteral("\\\\.\\pipe\\"), 300);
    const QString relativeLong = pathOfLength(QStringLiteral("images\\"), 300);
    const QString rootedLong = pathOfLength(QStringLiteral("\\images\\"), 300);

    QTest::newRow("short drive path") << QStringLiteral("C:\\images\\game.smc") << QStringLiteral("C:\\images\\game.smc");
    QTest::newRow("drive path of 259 characters") << driveAtLimit << driveAtLimit;
    QTest::newRow("drive path of 260 characters") << driveLong << QStringLiteral("\\\\?\\") + driveLong;
    QTest::newRow("long path on a lower-case drive") << lowerDriveLong << QStringLiteral("\\\\?\\") + lowerDriveLong;
    QTest::newRow("UNC path of 259 characters") << uncAtLimit << uncAtLimit;
    QTest::newRow("long UNC path") << uncLong << QStringLiteral("\\\\?\\UNC\\") + uncLong.mid(2);
    QTest::newRow("long path in the extended form") << extendedLong << extendedLong;
    QTest::newRow("long UNC path in the extended form") << extendedUncLong << extendedUncLong;
    QTest::newRow("long device path") << deviceLong << deviceLong;
    QTest::newRow("long relative path") << relativeLong << relativeLong;
    QTest::newRow("long path from the drive's root") << rootedLong << rootedLong;
}

void LongPathTests::fullPaths()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);

    QCOMPARE(QString::fromStdWString(extendedLengthPath(path.toStdWString())), expected);
}

}

QTEST_APPLESS_MAIN(LongPathTests)
#include "long_path_tests.moc"
