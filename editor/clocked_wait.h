#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace mordwick {

// A single-shot wait measured on a clock of the owner's own (the watch's, which tests move by
// hand). A timer wakes it in real time; check() ends it once the clock has reached its end.
class ClockedWait : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    ClockedWait(std::chrono::milliseconds interval, Clock clock, QObject* parent);

    // The whole interval from now, also when it is already waiting.
    void start();
    void stop();
    bool isActive() const { return end_.has_value(); }
    // Emits timeout, once, when the clock has reached the end of the wait; otherwise waits for the
    // rest of it.
    void check();

signals:
    void timeout();

private:
    std::chrono::milliseconds interval_;
    Clock clock_;
    QTimer waker_;
    std::optional<std::chrono::steady_clock::time_point> end_;
};

}
