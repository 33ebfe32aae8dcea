#include "report.h"

#include <algorithm>
#include <cstdio>

namespace mordwick {

void printTable(const std::vector<Figure>& figures)
{
    // As wide as the longest name, so that no name pushes its figures out of their columns.
    int width = 44;
    for (const Figure& f : figures)
        width = std::max(width, static_cast<int>(f.name.size()));
    std::printf("%-*s %13s %13s %7s\n", width, "figure", "program", "floor", "ratio");
    for (const Figure& f : figures) {
        std::printf("%-*s %9.4f %-3s %9.4f %-3s %6.2fx\n", width, f.name.c_str(), f.program, f.unit, f.floor, f.unit,
                    f.ratio());
    }
}

}
