#include "app/FinProcessus.h"

#include <cstdlib>
#include <utility>

namespace {
std::function<void()> gFin;

void surExit()
{
    // Taken out first: what it runs may end up calling exit() again.
    if (auto fin = std::exchange(gFin, nullptr))
        fin();
}
}  // namespace

GardeFinProcessus::GardeFinProcessus(std::function<void()> fin)
{
    static const bool inscrit = std::atexit(surExit) == 0;
    (void)inscrit;
    gFin = std::move(fin);
}

GardeFinProcessus::~GardeFinProcessus()
{
    gFin = nullptr;
}
