#pragma once

#include <QStringList>

#include <vector>

namespace mordwick {

// Fresh runs of this program, one for each list of arguments, all at once; each prints its one
// figure as its only output. Figures that a process gathers over its whole life (its peak memory,
// its CPU time) need a process of their own. Ends the bench when one gives none.
std::vector<double> figuresOfChildren(const std::vector<QStringList>& argumentLists);

}
