/*
 * Starts Xvfb and blocks in the constructor until the display number arrives or the start fails,
 * filling either display_ or error_.
 */
#include "xvfb_server.h"

#include <QStandardPaths>

namespace {
constexpr int kStartTimeoutMs = 20000;
}

XvfbServer::XvfbServer()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        error_ = QStringLiteral("Xvfb is not installed (package xvfb)");
        return;
    }
    // Error output goes to the test's own, leaving standard output to the display number.
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1024x768x24")});
    // The server writes its display number and a newline once it takes connections.
    QByteArray number;
    // The number may arrive in pieces, so reading goes on to the newline; the timeout applies to
    // each wait.
    while (!number.endsWith('\n') && server_.waitForReadyRead(kStartTimeoutMs))
        number += server_.readAllStandardOutput();
    if (!number.endsWith('\n')) {
        error_ = QStringLiteral("Xvfb did not report a display: %1").arg(server_.errorString());
        return;
    }
    // "99\n" becomes ":99".
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

XvfbServer::~XvfbServer()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    // Killed only if it outlasts the polite request.
    if (!server_.waitForFinished(kStartTimeoutMs))
        server_.kill();
    server_.waitForFinished();
}
