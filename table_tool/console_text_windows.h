#pragma once

#include <iostream>
#include <memory>

namespace mordwick {

// While it lives, standard output and standard error that are consoles show the UTF-8 that the
// commands write as text, whatever the console's code page (437 shows "→" as "ΓåÆ" otherwise);
// written to a file or a pipe they stay the same bytes. Windows only.
class ConsoleText {
public:
    ConsoleText();
    ~ConsoleText();
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

private:
    struct Switched {
        std::ostream* stream;
        std::streambuf* before;
        std::unique_ptr<std::streambuf> console;
    };
    Switched output_;
    Switched errors_;
};

}
