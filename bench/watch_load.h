#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace mordwick {

// What another program does beside the watched image, in a thread of the bench from construction
// to destruction.
class OtherProgram {
public:
    // work runs until stop is set.
    explicit OtherProgram(std::function<void(const std::atomic<bool>& stop)> work);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Files made and removed in a folder, as a build writing objects or a download does: a fixed
// number a second, in small batches.
OtherProgram busyFolder(const QString& folder, int filesPerSecond);

// One byte of a file written over and over, each time a new value, through one open descriptor:
// as fast as it goes when every is zero, else once every that long. The byte is put back as it
// was at the end.
OtherProgram byteStream(const QString& path, std::int64_t offset, std::chrono::microseconds every);

}
