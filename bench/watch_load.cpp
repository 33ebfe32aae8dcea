/*
 * Runs the loads that disturb the image or its folder while the bench measures, each as a loop on
 * its own thread. An OtherProgram starts working on construction; its destructor sets the stop
 * flag and joins, so the loop finishes its current pass and any clean-up before the load's scope
 * is left.
 */
#include "watch_load.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace mordwick {

namespace {

using namespace std::chrono_literals;

[[noreturn]] void fail(const std::string& what)
{
    std::perror(("bench: " + what).c_str());
    std::exit(1);
}

// A batch every 10 ms: a steady load rather than one burst a second.
constexpr auto kBatchEvery = 10ms;

}

// stop_ is declared before thread_ and so is ready when the thread starts. The thread holds this,
// so the object must not move; the functions below return it as a prvalue, built directly in the
// caller's variable.
OtherProgram::OtherProgram(std::function<void(const std::atomic<bool>& stop)> work)
    : thread_([this, work = std::move(work)] { work(stop_); })
{
}

OtherProgram::~OtherProgram()
{
    stop_ = true;
    thread_.join();
}

OtherProgram busyFolder(const QString& folder, int filesPerSecond)
{
    std::vector<std::string> names;
    // 1 s / 10 ms is 100 batches a second, so 4000 files a second make batches of 40; the division
    // rounds down.
    const int perBatch = filesPerSecond / static_cast<int>(1s / kBatchEvery);
    for (int file = 0; file < perBatch; ++file)
        names.push_back(QFile::encodeName(QDir(folder).filePath(QStringLiteral(".bench-busy-%1.o").arg(file))).toStdString());
    return OtherProgram([names](const std::atomic<bool>& stop) {
        auto next = std::chrono::steady_clock::now();
        while (!stop) {
            for (const std::string& name : names) {
                const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
                if (fd < 0 || ::close(fd) != 0 || ::unlink(name.c_str()) != 0)
                    fail("cannot make and remove " + name);
            }
            // Counted from the planned time and not from now, so that a late batch does not lower
            // the rate.
            next += kBatchEvery;
            std::this_thread::sleep_until(next);
        }
    });
}

OtherProgram byteStream(const QString& path, std::int64_t offset, std::chrono::microseconds every)
{
    const std::string name = QFile::encodeName(path).toStdString();
    const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    unsigned char original = 0;
    if (fd < 0 || ::pread(fd, &original, 1, offset) != 1)
        fail("cannot open " + name);
    return OtherProgram([fd, offset, every, original](const std::atomic<bool>& stop) {
        auto next = std::chrono::steady_clock::now();
        // The value wraps from 255 to 0, so each write differs from the one before it.
        for (unsigned char value = original + 1; !stop; ++value) {
            if (::pwrite(fd, &value, 1, offset) != 1)
                fail("cannot write into the sample image");
            if (every.count() == 0)
                continue;
            next += every;
            std::this_thread::sleep_until(next);
        }
        if (::pwrite(fd, &original, 1, offset) != 1 || ::close(fd) != 0)
            fail("cannot put the sample image back");
    });
}

}
