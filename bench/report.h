#pragma once

#include <string>
#include <vector>

namespace mordwick {

// One line of the printed table: a figure of the program beside its floor and its target.
struct Figure {
    // Information: a figure shown for reading, with no target of its own.
    enum class Target { RatioAtMost, ProgramBelow, Information };

    std::string name;
    double program;
    double floor;
    const char* unit;
    Target target;
    double limit; // a ratio, or the program's figure in `unit`; unused for Information

    double ratio() const { return program / floor; }
    bool met() const
    {
        switch (target) {
        case Target::RatioAtMost: return ratio() <= limit;
        case Target::ProgramBelow: return program < limit;
        case Target::Information: return true;
        }
        return false;
    }
};

void printTable(const std::vector<Figure>& figures);

}
