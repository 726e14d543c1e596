#include "table/ElementSearch.h"

#include <cctype>

namespace {

std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

int ElementSearch::find(const Data_Table& table, const std::string& typed) {
    const std::string want = lower(typed);
    if (want.empty()) return 0;
    const bool number = allDigits(want);
    int byName = 0;
    for (int place = 1; place <= Data_Table::kPlaces; ++place) {
        if (place == Data_Table::kBlankPlace) continue;
        const Data_Table::Row& row = table.row(place);
        if (number) {
            if (want.size() <= 3 && row[Data_Table::atomicNumber].number() == std::stoi(want))
                return place;
            continue;
        }
        if (lower(row[Data_Table::symbol].text()) == want) return place;
        if (!byName && lower(row[Data_Table::name].text()).rfind(want, 0) == 0) byName = place;
    }
    return byName;
}
