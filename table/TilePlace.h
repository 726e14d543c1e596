// The places on the table that the layouts measure against, by element, so that no layout
// indexes its tiles by a bare number. A place is the element row's index plus one.
#pragma once

#include <cstddef>

struct TilePlace {
    static constexpr int hydrogen = 1;
    static constexpr int helium = 2;
    static constexpr int beryllium = 4;
    static constexpr int fluorine = 9;
    static constexpr int scandium = 21;
    static constexpr int vanadium = 23;
    static constexpr int gadolinium = 64;
    static constexpr int lutetium = 71;

    static constexpr size_t index(int place) { return size_t(place - 1); }
};
