/*
 * Measures how long the editor takes from launch to a mapped window, and its peak memory, against
 * a bare program on the same X server. A first, unrecorded start of the editor yields the window
 * size that the bare program is given. Each run spawns a process, waits for its window, asks it to
 * close and reads the peak as the process is reaped. The times go through timeInTurn, while the
 * peaks are collected on the side.
 */
#include "window_start.h"

#include "x11_probe.h"
#include "xvfb_server.h"

#include <QProcessEnvironment>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mordwick {

namespace {

// Enough rounds for steady medians of a start that takes a tenth of a second or so.
constexpr int kStartRounds = 31;
constexpr int kWaitMs = 20000;
constexpr double kKiBPerMiB = 1024.0;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "bench: %s\n", what.c_str());
    std::exit(1);
}

// A command line or an environment as posix_spawn takes it.
class CStrings {
public:
    // The pointers are taken once all texts are stored, since a growing texts_ could move the
    // strings. Copying is deleted because copied pointers would still lead into the source object.
    // The closing null pointer is the end mark that posix_spawn needs.
    explicit CStrings(const QStringList& texts)
    {
        for (const QString& text : texts)
            texts_.push_back(text.toStdString());
        for (std::string& text : texts_)
            pointers_.push_back(text.data());
        pointers_.push_back(nullptr);
    }
    CStrings(const CStrings&) = delete;
    CStrings& operator=(const CStrings&) = delete;

    char* const* get() const { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

struct Run {
    double ms;
    double peakKiB;
};

// Waits for the closed program to end and returns its whole life's peak resident memory.
double peakOfEnded(pid_t pid, const QString& program)
{
    // Through syscall(): Debian 12's <sys/pidfd.h> declares pidfd_open without C linkage for C++.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    // The pidfd becomes readable when the process ends, which allows a wait with a time limit.
    // Polling does not reap the child, so wait4 can still collect its usage.
    pollfd ended{pidfd, POLLIN, 0};
    const bool gone = pidfd >= 0 && ::poll(&ended, 1, kWaitMs) == 1;
    if (pidfd >= 0)
        ::close(pidfd);
    // A program that did not end in time is killed first, or wait4 could block for good; gone
    // still makes the check below fail.
    if (!gone)
        ::kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !gone || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(program.toStdString() + " did not end cleanly when its window was closed");
    // Linux gives ru_maxrss in KiB.
    return static_cast<double>(usage.ru_maxrss);
}

class StartTimer {
public:
    explicit StartTimer(const QString& display)
        : x11_(display), environment_(environmentOn(display))
    {
        if (!x11_.isConnected())
            fail("cannot talk to the X server " + display.toStdString());
        // Asked for before any program is started, so that no window can be mapped unnoticed.
        x11_.watchTopLevelMaps();
    }

    // From exec to the mapped window; size, if given, gets the window's.
    Run startAndClose(const QStringList& command, QSize* size = nullptr)
    {
        const CStrings arguments(command);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (::posix_spawn(&pid, arguments.get()[0], nullptr, nullptr, arguments.get(), environment_.get()) != 0)
            fail("cannot start " + command.first().toStdString());
        const std::optional<xcb_window_t> window = x11_.waitForMapOf(pid, kWaitMs);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!window) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            fail(command.first().toStdString() + " mapped no window");
        }
        // The size is read before the window is asked to close, while it still exists.
        if (size)
            *size = x11_.size(*window);
        x11_.askToClose(*window);
        return {ms, peakOfEnded(pid, command.first())};
    }

private:
    static CStrings environmentOn(const QString& display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without WAYLAND_DISPLAY and with the xcb platform, a Qt program opens on the given X
        // server and not in a Wayland session of the user.
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Returned as a prvalue, so it is built straight into environment_ although CStrings
        // cannot be copied.
        return CStrings(environment.toStringList());
    }

    X11Probe x11_;
    CStrings environment_;
};

}

StartFigures measureStarts(const QString& editor, const QString& bare)
{
    XvfbServer server;
    if (server.display().isEmpty())
        fail("no X server for the window start: " + server.error().toStdString());
    StartTimer timer(server.display());

    QSize size;
    timer.startAndClose({editor}, &size);
    const QStringList bareCommand{bare, QString::number(size.width()), QString::number(size.height())};

    std::vector<double> programPeaks;
    std::vector<double> barePeaks;
    // timeInTurn takes one number per call, so the peak goes into a vector instead. Its 3 warm-up
    // rounds call this too: 31 recorded rounds leave 34 peaks for each median.
    const auto timed = [](const Run& run, std::vector<double>& peaks) {
        peaks.push_back(run.peakKiB);
        return run.ms;
    };
    const Timed start = timeInTurn(
        kStartRounds, [&] { return timed(timer.startAndClose({editor}), programPeaks); },
        [&] { return timed(timer.startAndClose(bareCommand), barePeaks); });
    return {start, median(std::move(programPeaks)) / kKiBPerMiB, median(std::move(barePeaks)) / kKiBPerMiB};
}

}
