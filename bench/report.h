#pragma once

#include <string>
#include <vector>

// One line of the printed table: a figure of the program beside its floor and its target.
struct Figure {
    enum class Target { RatioAtMost, ProgramBelow };

    std::string name;
    double program;
    double floor;
    const char* unit;
    Target target;
    double limit; // a ratio, or the program's figure in `unit`

    double ratio() const { return program / floor; }
    bool met() const { return target == Target::RatioAtMost ? ratio() <= limit : program < limit; }
};

void printTable(const std::vector<Figure>& figures);
