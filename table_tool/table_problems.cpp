/*
 * Keeps the first 20 problems in words but counts each one, so tooMany() turns true at the 21st.
 */
#include "table_problems.h"

namespace mordwick {

void TableProblems::add(std::string problem)
{
    if (told_.size() < kMostTold)
        told_.push_back(std::move(problem));
    ++count_;
}

std::string counted(std::size_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}
