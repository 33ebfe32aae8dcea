#pragma once

#include <stdexcept>
#include <string>

namespace mordwick {

// What kind of failure the store met; the reason says the rest.
enum class FailureKind {
    Unusable,       // the file cannot be used: not a regular file, cannot be opened, read or written
    Replaced,       // the path names another file now, or none
    CannotLookUp,   // the path cannot be looked up, so whether it still names the file is unknown
    Unconfirmed,    // a close failed after a write: whether the bytes reached the file is unknown
    OutsideTheFile, // the place lies outside the file as it is now (another program cut it short)
};

// Every failure of the record store, one value: its kind, and what() a sentence fragment that
// names the cause, for example "it is not a regular file". Callers add the file's name.
class RomError : public std::runtime_error {
public:
    explicit RomError(const std::string& reason, FailureKind kind = FailureKind::Unusable)
        : std::runtime_error(reason), kind_(kind)
    {
    }
    FailureKind kind() const { return kind_; }

private:
    FailureKind kind_;
};

// The kinds that callers catch by name are thrown as these; each is a RomError of its kind.

// A write refused because the path no longer names the file that the bytes were read from: what()
// says what the path names now, for example "another file is at that path now".
class RomReplacedError : public RomError {
public:
    explicit RomReplacedError(const std::string& reason) : RomError(reason, FailureKind::Replaced) {}
};

// The writes handed to the file whose close then failed (a write-back error of a network file
// system): whether they reached the file is unknown.
class RomUnconfirmedWriteError : public RomError {
public:
    explicit RomUnconfirmedWriteError(const std::string& reason) : RomError(reason, FailureKind::Unconfirmed) {}
};

// The image's path cannot be looked up (a folder on the way that may not be searched), so whether
// it still names the file that was read cannot be told, though that file may be untouched: what()
// is "it cannot be looked up: " and the system's reason.
class RomLookupError : public RomError {
public:
    explicit RomLookupError(const std::string& reason) : RomError(reason, FailureKind::CannotLookUp) {}
};

}
