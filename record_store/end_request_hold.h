#pragma once

namespace mordwick {

// While one lives, a request from outside to end the program (on POSIX: SIGTERM, SIGINT, SIGHUP, SIGQUIT)
// waits, and takes effect as it would have at once when the hold ends; a request that the program
// ignores stays ignored. A save holds one over its writes and their putting back, so that ending
// the program never leaves a record half written; for the same reason a write past the file size
// limit (ulimit -f) fails then rather than ending the program. One at a time, on the thread that
// writes.
class EndRequestHold {
public:
    EndRequestHold();
    EndRequestHold(const EndRequestHold&) = delete;
    EndRequestHold& operator=(const EndRequestHold&) = delete;
    ~EndRequestHold();
};

}
