#pragma once
#include <functional>

// While it lives, a process that ends through exit() without returning from main (Qt's xcb
// plugin does so when the display's connection breaks) runs `fin` first, once, from the exit
// handlers: no event loop runs then. Gone, it runs nothing: the program ended its own way.
class GardeFinProcessus {
public:
    explicit GardeFinProcessus(std::function<void()> fin);
    ~GardeFinProcessus();
    GardeFinProcessus(const GardeFinProcessus&) = delete;
    GardeFinProcessus& operator=(const GardeFinProcessus&) = delete;
};
