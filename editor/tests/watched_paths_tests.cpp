/*
 * Checks watchedPaths against real folders, files and symbolic links. Each data row gives a layout
 * to build, a path to resolve and the folders that the lookup must pass through. The test builds
 * the layout in a fresh temporary folder, adds the folders from the root down to it, which the
 * lookup passes first, and compares the whole list.
 */
#include "watched_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <system_error>

using namespace mordwick;

namespace {

// Makes a layout under base from entries such as "roms/" (a folder), "roms/game.smc" (a file) and
// "roms/game.smc -> ../other/game.smc" (a symbolic link, its target as written).
bool makeLayout(const QString& base, const QStringList& entries)
{
    for (const QString& entry : entries) {
        const QString link = entry.section(QStringLiteral(" -> "), 0, 0);
        // Empty for an entry without an arrow, which is how files and folders are told from links.
        const QString target = entry.section(QStringLiteral(" -> "), 1);
        const QString path = base + u'/' + link;
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        if (!target.isEmpty()) {
            std::error_code error;
            // The target need not exist, so dangling links, loops and links made ahead of their
            // targets can all be built.
            std::filesystem::create_symlink(target.toStdString(), path.toStdString(), error);
            if (error)
                return false;
        } else if (path.endsWith(u'/')) {
            if (!QDir().mkpath(path))
                return false;
        } else if (QFile file(path); !file.open(QIODevice::WriteOnly)) {
            // Opening for writing is enough to create the file, which stays empty.
            return false;
        }
    }
    return true;
}

// base and every folder above it, the root first.
QStringList foldersDownTo(const QString& base)
{
    QStringList folders;
    // The path of the root is the root again, and that repeat ends the loop: /tmp/x gives /, /tmp,
    // /tmp/x.
    for (QString folder = base; !folders.contains(folder); folder = QFileInfo(folder).path())
        folders.prepend(folder);
    return folders;
}

// A chain of links, each to the next, the last to a file in a folder of its own.
QStringList chainOfLinks(int links)
{
    QStringList entries{QStringLiteral("far/game.smc")};
    // For 3 links, chain/1 leads to 2 and chain/2 to 3, then chain/3 to ../far/game.smc. The
    // targets are relative to the folder that holds the links.
    for (int link = 1; link < links; ++link)
        entries << QStringLiteral("chain/%1 -> %2").arg(link).arg(link + 1);
    entries << QStringLiteral("chain/%1 -> ../far/game.smc").arg(links);
    return entries;
}

}

class WatchedPathsTests : public QObject {
    Q_OBJECT

private slots:
    void foldersLookedIn_data();
    void foldersLookedIn();
};

void WatchedPathsTests::foldersLookedIn_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("folders"); // below the temporary folder, which is "."

    QTest::newRow("plain path") << QStringList{"roms/game.smc"} << "roms/game.smc" << QStringList{".", "roms"};
    QTest::newRow("a link to a file in another folder")
        << QStringList{"other/game.smc", "roms/game.smc -> ../other/game.smc"} << "roms/game.smc"
        << QStringList{".", "roms", "other"};
    QTest::newRow("a link to a link in a third folder, by an absolute path")
        << QStringList{"third/game.smc", "second/game.smc -> ../third/game.smc", "roms/game.smc -> BASE/second/game.smc"}
        << "roms/game.smc" << QStringList{".", "roms", "second", "third"};
    // The name roms is looked up in the base and replaced by stored/2024, so roms itself is not
    // among the folders.
    QTest::newRow("a linked folder on the way")
        << QStringList{"stored/2024/game.smc", "roms -> stored/2024"} << "roms/game.smc"
        << QStringList{".", "stored", "stored/2024"};
    QTest::newRow("a dangling link") << QStringList{"roms/game.smc -> ../gone/game.smc"} << "roms/game.smc"
                                     << QStringList{".", "roms"};
    // Taking .. off the text would give game.smc in the base; following the link first gives
    // deep/game.smc, looked up in deep.
    QTest::newRow(".. after a link goes up from where the link led")
        << QStringList{"deep/inner/", "deep/game.smc", "roms -> deep/inner"} << "roms/../game.smc"
        << QStringList{".", "deep", "deep/inner"};
    QTest::newRow("a folder on the way missing") << QStringList{} << "gone/roms/game.smc" << QStringList{"."};
    QTest::newRow("a chain of 40 links, as many as the system follows")
        << chainOfLinks(40) << "chain/1" << QStringList{".", "chain", "far"};
    // The 41st link is found in chain but not followed, so far is not looked in.
    QTest::newRow("a chain of 41 links, one too many") << chainOfLinks(41) << "chain/1" << QStringList{".", "chain"};
    QTest::newRow("links in a loop") << QStringList{"roms/a -> b", "roms/b -> a"} << "roms/a" << QStringList{".", "roms"};
}

void WatchedPathsTests::foldersLookedIn()
{
    QFETCH(QStringList, layout);
    QFETCH(QString, path);
    QFETCH(QStringList, folders);
    const QTemporaryDir temporary;
    // The temporary folder as the system reaches it, with no link on the way.
    const QString base = QFileInfo(temporary.path()).canonicalFilePath();
#ifdef _WIN32
    if (!layout.filter(QStringLiteral(" -> ")).isEmpty())
        QSKIP("links are not followed on Windows");
#endif
    QVERIFY(makeLayout(base, layout.replaceInStrings(QStringLiteral("BASE"), base)));
    const QString image = base + u'/' + path;

    QStringList expected = foldersDownTo(base);
    for (const QString& folder : folders)
        if (folder != QLatin1String("."))
            expected << base + u'/' + folder;
    expected << image;
    QStringList watched = watchedPaths(image);
    // The path's place at the end has to be checked before the sort below loses the order.
    QCOMPARE(watched.last(), image);
    watched.sort();
    expected.sort();
    QCOMPARE(watched, expected);
}

QTEST_GUILESS_MAIN(WatchedPathsTests)
#include "watched_paths_tests.moc"
