// How a view switch animates: the kind of movement ("left", "down", "fadeLeft",
// "scrollLeft", "scrollRight", "right"), its direction ("away" or "back"), an easing name
// that travels with it but is not read, and the duration in seconds.
#pragma once

#include <string>

struct TransitionMethod {
    std::string kind;
    std::string direction;
    std::string easing;
    double duration = 0;
};
