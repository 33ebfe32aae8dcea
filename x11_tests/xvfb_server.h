#pragma once

#include <QProcess>
#include <QString>

// A private Xvfb server for one test run. It picks a free display number itself (-displayfd),
// so parallel runs never race for one. Stopped when the object goes.
class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Empty when the server could not be started; error() then says why.
    QString display() const { return display_; }
    QString error() const { return error_; }

private:
    QProcess server_;
    QString display_;
    QString error_;
};
