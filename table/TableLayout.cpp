#include "table/TableLayout.h"

#include <cmath>

#include "data/Data_Table.h"

namespace TableLayout {

std::vector<rt::Point> traditionalPlaces(double w, double h) {
    const double width = 18 * w + 17, height = std::floor(9.5 * h) + 9;
    std::vector<rt::Point> at(Data_Table::kPlaces);
    for (int place = 1; place <= Data_Table::kPlaces; ++place) {
        rt::Point& p = at[place - 1];
        const rt::Point prev = place > 1 ? at[place - 2] : rt::Point{};
        auto rightOf = [&](int other) {
            return rt::Point{at[other - 1].x + w + 1, at[other - 1].y};
        };
        switch (place) {
            case 1:
                p = {0, 0};
                break;
            case 2:
                p = {width - w, 0};
                break;
            case 3:
            case 11:
            case 19:
            case 37:
            case 55:
            case 87:
                p = {0, prev.y + h + 1};
                break;
            case 5:
            case 13:
                p = {prev.x + w + 1 + 10 * w + 10, prev.y};
                break;
            case 57:
                p = {2.5 * w, height - 2 * h - 1};
                break;
            case 89:
                p = {2.5 * w, height - h};
                break;
            case 71:
                p = rightOf(56);
                break;
            case 103:
                p = rightOf(88);
                break;
            case 114:
            case 115:
            case 116:
                p = {at[place - 33].x, prev.y};
                break;
            default:
                p = rightOf(place - 1);
        }
    }
    return at;
}

std::vector<rt::Point> expandedPlaces(double w, double h) {
    const double width = 32 * w + 31;
    std::vector<rt::Point> at(Data_Table::kPlaces);
    for (int place = 1; place <= Data_Table::kPlaces; ++place) {
        rt::Point& p = at[place - 1];
        const rt::Point prev = place > 1 ? at[place - 2] : rt::Point{};
        switch (place) {
            case 1:
                p = {0, 0};
                break;
            case 2:
                p = {width - w, 0};
                break;
            case 3:
            case 11:
            case 19:
            case 37:
            case 55:
            case 87:
                p = {0, prev.y + h + 1};
                break;
            case 5:
            case 13:
                p = {prev.x + w + 1 + 24 * w + 24, prev.y};
                break;
            case 21:
            case 39:
                p = {prev.x + w + 1 + 14 * w + 14, prev.y};
                break;
            case 114:
            case 115:
            case 116:
                p = {at[place - 33].x, prev.y};
                break;
            default:
                p = {prev.x + w + 1, prev.y};
        }
    }
    return at;
}

}  // namespace TableLayout
