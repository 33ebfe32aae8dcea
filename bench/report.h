#pragma once

#include <string>
#include <vector>

namespace mordwick {

// One line of the printed table: a figure of the program beside its floor, measured in the same run.
struct Figure {
    std::string name;
    double program;
    double floor;
    const char* unit;

    double ratio() const { return program / floor; }
};

void printTable(const std::vector<Figure>& figures);

}
