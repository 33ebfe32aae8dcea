#pragma once

#include <stdexcept>
#include <string>

// Every failure of the record store: what() is a sentence fragment that names the cause,
// for example "it is not a regular file". Callers add the file's name.
class RomError : public std::runtime_error {
public:
    explicit RomError(const std::string& reason) : std::runtime_error(reason) {}
};
