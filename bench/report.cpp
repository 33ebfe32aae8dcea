#include "report.h"

#include <cstdio>

namespace mordwick {

namespace {

std::string targetText(const Figure& figure)
{
    char text[32];
    switch (figure.target) {
    case Figure::Target::RatioAtMost: std::snprintf(text, sizeof text, "<= %.2fx", figure.limit); break;
    case Figure::Target::ProgramBelow: std::snprintf(text, sizeof text, "< %g %s", figure.limit, figure.unit); break;
    case Figure::Target::Information: return "none";
    }
    return text;
}

const char* resultText(const Figure& figure)
{
    if (figure.target == Figure::Target::Information)
        return "information";
    return figure.met() ? "met" : "MISSED";
}

}

void printTable(const std::vector<Figure>& figures)
{
    std::printf("%-44s %13s %13s %7s  %-10s %s\n", "figure", "program", "floor", "ratio", "target", "result");
    for (const Figure& f : figures) {
        std::printf("%-44s %9.4f %-3s %9.4f %-3s %6.2fx  %-10s %s\n", f.name.c_str(), f.program, f.unit, f.floor,
                    f.unit, f.ratio(), targetText(f).c_str(), resultText(f));
    }
}

}
