/*
 * Measures how long a loaded editor takes to show a byte that was changed in its file from
 * outside. Each round waits a random part of the check interval, writes a new Move # through a
 * file handle of its own and runs the event loop until the box changes. The original byte is put
 * back after the last round.
 */
#include "refresh_latency.h"

#include "editor_session.h"
#include "timing.h"

#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace mordwick {

namespace {

constexpr int kRecord = 0;
constexpr int kGiveUpMs = 5000;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench: %s\n", what);
    std::exit(1);
}

void writeByteFromOutside(const QString& romPath, std::int64_t offset, char value)
{
    // ReadWrite keeps the image's content; WriteOnly alone would empty the file on opening.
    QFile file(romPath);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(offset) || file.write(&value, 1) != 1)
        fail("cannot write into the sample image");
}

// Runs the event loop until the box's text changes.
void waitForNewText(QLineEdit* box)
{
    QEventLoop loop;
    const QMetaObject::Connection changed = QObject::connect(box, &QLineEdit::textChanged, &loop, &QEventLoop::quit);
    // The loop is the timer's context, so a timer still pending when the text changes dies with it
    // and cannot end a later round. Exit code 1 marks the timeout, 0 the change.
    QTimer::singleShot(kGiveUpMs, &loop, [&loop] { loop.exit(1); });
    const int result = loop.exec();
    QObject::disconnect(changed);
    if (result != 0)
        fail("the shown record was not refreshed after another program's write");
}

void idleFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}

Latencies refreshLatencies(const QString& loadPath, const QString& writePath, const QString& programFolder,
                           const WatchTiming& timing, int rounds)
{
    EditorSession editor(programFolder, timing);
    editor.load(loadPath);
    editor.show(kRecord);
    editor.requireNoMessage();
    const std::int64_t offset = recordStart(kRecord) + RecordByte::MoveNumber;
    const int interval = static_cast<int>(timing.checkInterval.count());
    const int original = editor.moveNumberBox()->text().toInt();
    std::vector<double> latencies;
    for (int round = 0; round < rounds; ++round) {
        // Gives 0 to interval - 1, so the interval must be above 0.
        idleFor(QRandomGenerator::global()->bounded(interval));
        // Differs from the shown number each time, or textChanged would not come: 7 becomes 8, and
        // 255 becomes 0.
        const int moveNumber = (editor.moveNumberBox()->text().toInt() + 1) % 256;
        latencies.push_back(millisecondsOf([&] {
            writeByteFromOutside(writePath, offset, static_cast<char>(moveNumber));
            waitForNewText(editor.moveNumberBox());
        }));
    }
    writeByteFromOutside(writePath, offset, static_cast<char>(original));
    // Taken before the vector is moved away into median.
    const double worst = *std::max_element(latencies.begin(), latencies.end());
    return {median(std::move(latencies)), worst};
}

}
