// Find by typing: the place of the first element a typed text names, by symbol, by atomic
// number or by the start of its name, case-insensitive ("fe", "26", "iron" and "iro" are all
// iron). A whole symbol or number wins over a name that merely starts so ("c" is carbon, not
// calcium; "ca" is calcium).
#pragma once

#include <string>

#include "data/Data_Table.h"

class ElementSearch {
  public:
    // The place (1 to 116), or 0 when no element matches; the blank place never does.
    static int find(const Data_Table& table, const std::string& typed);
};
