/*
 * Starts this same executable once per argument list, then collects the number that each run
 * printed, in the order of the lists.
 */
#include "child_figures.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace mordwick {

std::vector<double> figuresOfChildren(const std::vector<QStringList>& argumentLists)
{
    // Held by pointer because a QProcess can be neither copied nor moved.
    std::vector<std::unique_ptr<QProcess>> children;
    for (const QStringList& arguments : argumentLists) {
        children.push_back(std::make_unique<QProcess>());
        children.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        children.back()->start(QCoreApplication::applicationFilePath(), arguments);
    }
    std::vector<double> figures;
    for (std::size_t i = 0; i < children.size(); ++i) {
        QProcess& child = *children[i];
        // The wait is up to 120 s for each child in turn; the others go on running meanwhile.
        bool ok = child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        const double figure = ok ? child.readAllStandardOutput().trimmed().toDouble(&ok) : 0;
        if (!ok) {
            std::fprintf(stderr, "bench: the run with %s gave no figure\n",
                         qPrintable(argumentLists[i].join(QLatin1Char(' '))));
            std::exit(1);
        }
        figures.push_back(figure);
    }
    return figures;
}

}
