#include "report.h"

#include <cstdio>

namespace {

std::string targetText(const Figure& figure)
{
    char text[32];
    if (figure.target == Figure::Target::RatioAtMost)
        std::snprintf(text, sizeof text, "<= %.2fx", figure.limit);
    else
        std::snprintf(text, sizeof text, "< %g %s", figure.limit, figure.unit);
    return text;
}

}

void printTable(const std::vector<Figure>& figures)
{
    std::printf("%-44s %13s %13s %7s  %-10s %s\n", "figure", "program", "floor", "ratio", "target", "result");
    for (const Figure& f : figures) {
        std::printf("%-44s %9.4f %-3s %9.4f %-3s %6.2fx  %-10s %s\n", f.name.c_str(), f.program, f.unit, f.floor,
                    f.unit, f.ratio(), targetText(f).c_str(), f.met() ? "met" : "MISSED");
    }
}
