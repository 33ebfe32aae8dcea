/*
 * Prints the figures in fixed-width columns: a value of 9 places, a space and a unit of 3 fill the
 * heading's 13.
 */
#include "report.h"

#include <cstdio>

namespace mordwick {

void printTable(const std::vector<Figure>& figures)
{
    std::printf("%-44s %13s %13s %7s\n", "figure", "program", "floor", "ratio");
    for (const Figure& f : figures) {
        std::printf("%-44s %9.4f %-3s %9.4f %-3s %6.2fx\n", f.name.c_str(), f.program, f.unit, f.floor, f.unit,
                    f.ratio());
    }
}

}
