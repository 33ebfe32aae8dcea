#include "peak_memory.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace mordwick {

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    std::fputs("bench: /proc/self/status has no VmHWM\n", stderr);
    std::exit(1);
}

long peakOfChild(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    bool ok = child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    const long kib = ok ? child.readAllStandardOutput().trimmed().toLong(&ok) : 0;
    if (!ok) {
        std::fprintf(stderr, "bench: the run with %s gave no figure\n", qPrintable(arguments.join(QLatin1Char(' '))));
        std::exit(1);
    }
    return kib;
}

}
