#include "clocked_wait.h"

#include <utility>

namespace mordwick {

ClockedWait::ClockedWait(std::chrono::milliseconds interval, Clock clock, QObject* parent)
    : QObject(parent), interval_(interval), clock_(std::move(clock))
{
    waker_.setSingleShot(true);
    connect(&waker_, &QTimer::timeout, this, &ClockedWait::check);
}

void ClockedWait::start()
{
    end_ = clock_() + interval_;
    waker_.start(interval_);
}

void ClockedWait::stop()
{
    end_.reset();
    waker_.stop();
}

void ClockedWait::check()
{
    if (!end_)
        return;
    const auto left = *end_ - clock_();
    if (left > decltype(left)::zero()) {
        // A timer may wake a little early, and a test's clock moves only when the test moves it.
        waker_.start(std::chrono::ceil<std::chrono::milliseconds>(left));
        return;
    }
    stop();
    emit timeout();
}

}
