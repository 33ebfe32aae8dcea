#pragma once

#include <stdexcept>
#include <string>

namespace mordwick {

// Every failure of the record store: what() is a sentence fragment that names the cause,
// for example "it is not a regular file". Callers add the file's name.
class RomError : public std::runtime_error {
public:
    explicit RomError(const std::string& reason) : std::runtime_error(reason) {}
};

// A write refused because the path no longer names the file that the bytes were read from: what()
// says what the path names now, for example "another file is at that path now".
class RomReplacedError : public RomError {
public:
    using RomError::RomError;
};

// A byte handed to the file whose close then failed (a write-back error of a network file
// system): whether it reached the file is unknown.
class RomUnconfirmedWriteError : public RomError {
public:
    using RomError::RomError;
};

// The image's path cannot be looked up (a folder on the way that may not be searched), so whether
// it still names the file that was read cannot be told, though that file may be untouched: what()
// is "it cannot be looked up: " and the system's reason.
class RomLookupError : public RomError {
public:
    using RomError::RomError;
};

}
