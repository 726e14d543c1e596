#include "table/SideLabels.h"

#include <cmath>

#include "data/Data_Table.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "table/TilePlace.h"
#include "table/View_Open.h"
#include "ui/UIGraphic.h"
#include "ui/UILabel.h"

namespace {

constexpr int kGroups = 18;
constexpr int kPeriods = 7;

// Red group names; groups 8 and 10 are emptied after placing so that 8 to 10 share "8B".
const char* const kRedNames[kGroups] = {"1A", "2A", "3B", "4B", "5B", "6B", "7B", "-",  "8B",
                                        "-",  "1B", "2B", "3A", "4A", "5A", "6A", "7A", "8A"};

std::string bold(const std::string& text) {
    return "<B>" + text + "</B>";
}

}  // namespace

void SideLabels::make(double labelScale) {
    for (int n = 1; n <= kGroups; ++n) {
        auto plain =
            std::make_shared<UILabel>(std::to_string(n), "labelPeriodGroupBlack", labelScale);
        plain->setAlpha(0.5);
        screen_.labelGroupsBlackArray.push_back(plain);
        screen_.labelGroupsBlackBoldArray.push_back(std::make_shared<UILabel>(
            bold(std::to_string(n)), "labelPeriodGroupBlack", labelScale));
        if (screen_.phone()) {
            screen_.entireTable->addChild(plain);
            continue;
        }
        auto red = std::make_shared<UILabel>(kRedNames[n - 1], "labelPeriodGroupRed", labelScale);
        red->setAlpha(0.5);
        screen_.labelGroupsRedArray.push_back(red);
        screen_.labelGroupsRedBoldArray.push_back(
            std::make_shared<UILabel>(bold(kRedNames[n - 1]), "labelPeriodGroupRed", labelScale));
        screen_.entireTable->addChild(plain);
    }
    screen_.bigLabelGroup =
        std::make_shared<UIGraphic>(screen_.look(), "labelGroups", screen_.scaleTo());
    screen_.entireTable->addChild(screen_.bigLabelGroup);
    if (!screen_.phone())
        screen_.bigLabelGroupMini =
            std::make_shared<UIGraphic>(screen_.look(), "labelGroupsMini", screen_.scaleTo());
    for (int n = 1; n <= kPeriods; ++n) {
        auto plain =
            std::make_shared<UILabel>(std::to_string(n), "labelPeriodGroupBlack", labelScale);
        plain->setAlpha(0.5);
        screen_.labelPeriodsArray.push_back(plain);
        screen_.labelPeriodsBoldArray.push_back(std::make_shared<UILabel>(
            bold(std::to_string(n)), "labelPeriodGroupBlack", labelScale));
        screen_.entireTable->addChild(plain);
    }
    screen_.bigLabelPeriod =
        std::make_shared<UIGraphic>(screen_.look(), "labelPeriods", screen_.scaleTo());
    screen_.entireTable->addChild(screen_.bigLabelPeriod);
    if (!screen_.phone())
        screen_.bigLabelPeriodMini =
            std::make_shared<UIGraphic>(screen_.look(), "labelPeriodsMini", screen_.scaleTo());
}

void SideLabels::placePeriodLabels(double left, double top, double rowHeight, double gap) {
    for (View_Open::LabelList* labels :
         {&screen_.labelPeriodsArray, &screen_.labelPeriodsBoldArray}) {
        auto& first = (*labels)[0];
        const double x = left - first->width() - gap;
        double y = top + rowHeight / 2 - first->height() / 2;
        for (auto& label : *labels) {
            label->setPosition(x, y);
            y += rowHeight + 1;
        }
    }
}

void SideLabels::centreOn(const std::shared_ptr<UILabel>& label, double x0) {
    label->setX(x0 - label->width() / 2);
}

void SideLabels::standOn(const std::shared_ptr<UILabel>& label, double y0) {
    label->setY(y0 - label->height());
}

void SideLabels::placeLabelsFull() {
    const double m = screen_.margin(), w = screen_.tileAt(TilePlace::hydrogen)->width(),
                 h = screen_.tileAt(TilePlace::hydrogen)->height();
    for (int g = 1; g <= kGroups; ++g) {
        const int i = g - 1;
        const double column =
            g == 1 ? screen_.blockStartX + w / 2 : screen_.blockStartX + w * i + (i - 1) + w / 2;
        const double helium = screen_.blockStartX + screen_.tileAt(TilePlace::helium)->x() +
                              screen_.tileAt(TilePlace::helium)->width() / 2;
        double rowTop = screen_.blockStartY + 3 * h + 2;
        if (g == 1 || g == 18) rowTop = screen_.blockStartY;
        if (g == 2 || (g >= 13 && g <= 17)) rowTop = screen_.blockStartY + h + 1;
        for (const auto* names : {&screen_.labelGroupsRedArray, &screen_.labelGroupsRedBoldArray}) {
            const auto& red = (*names)[size_t(i)];
            centreOn(red, column);
            red->setX(red->x() + 2);
            standOn(red, rowTop);
        }
        for (const auto* numbers :
             {&screen_.labelGroupsBlackArray, &screen_.labelGroupsBlackBoldArray}) {
            const auto& number = (*numbers)[size_t(i)];
            const auto& red = (numbers == &screen_.labelGroupsBlackArray
                                   ? screen_.labelGroupsRedArray
                                   : screen_.labelGroupsRedBoldArray)[size_t(i)];
            centreOn(number, g == 18 ? helium : column);
            standOn(number, red->y() + 0.1 * m);
        }
    }
    // Groups 8 and 10 have no name of their own: they stand in line with the group before.
    for (int g : {8, 10})
        for (View_Open::LabelList* list :
             {&screen_.labelGroupsRedArray, &screen_.labelGroupsRedBoldArray,
              &screen_.labelGroupsBlackArray, &screen_.labelGroupsBlackBoldArray})
            (*list)[size_t(g - 1)]->setY((*list)[size_t(g - 2)]->y());
    placePeriodLabels(screen_.blockStartX, screen_.blockStartY, h, 0.3 * m);
    const auto& number15 = screen_.labelGroupsBlackArray[14];
    screen_.bigLabelGroup->setPosition(
        number15->x() + number15->width() / 2 - screen_.bigLabelGroup->width() / 2,
        number15->y() - 0.3 * m - screen_.bigLabelGroup->height());
    screen_.bigLabelPeriod->setPosition(
        0, screen_.labelPeriodsArray[2]->y() + screen_.labelPeriodsArray[2]->height() / 2);
}

void SideLabels::sideLabelsFull() {
    screen_.showTablePicture(false);
    placeLabelsFull();
    for (const auto& lines : {screen_.groupLines3Light, screen_.groupLines3Dark,
                              screen_.groupLines8Light, screen_.groupLines8Dark})
        screen_.takeOut(lines);
    if (!screen_.inTable(screen_.groupLinesLight) && !screen_.inTable(screen_.groupLinesDark))
        screen_.entireTable->addChild(screen_.groupLinesLight);
    if (!screen_.blockDragHolder->contains(screen_.blockDragOutline))
        screen_.blockDragHolder->addChild(screen_.blockDragOutline);
    if (screen_.blockDragHolder->contains(screen_.blockDragOutlineMini))
        screen_.blockDragHolder->removeChild(screen_.blockDragOutlineMini);
    if (screen_.inTable(screen_.bigLabelGroupMini)) {
        screen_.swapChild(screen_.bigLabelGroupMini, screen_.bigLabelGroup);
        screen_.swapChild(screen_.bigLabelPeriodMini, screen_.bigLabelPeriod);
    }
    changeGroupPeriod(true);
    screen_.centerDragBlock();
}

void SideLabels::sideLabelsMini() {
    const double m = screen_.margin();
    screen_.showTablePicture(true);
    const double mx = screen_.entireTableMini->x(), my = screen_.entireTableMini->y();
    const double w = screen_.miniTileAt(TilePlace::hydrogen)->width(),
                 h = screen_.miniTileAt(TilePlace::hydrogen)->height();
    for (int g = 1; g <= kGroups; ++g) {
        const int i = g - 1;
        double column = mx + w * (g + 13) + (g + 12) + w / 2;
        if (g == 1) column = mx + w / 2;
        if (g == 2) column = mx + screen_.miniTileAt(TilePlace::beryllium)->x() + w / 2;
        if (g == 3)
            column = mx + screen_.miniTileAt(TilePlace::gadolinium)->x() +
                     screen_.miniTileAt(TilePlace::gadolinium)->width() / 2;
        double rowTop = my + screen_.miniTileAt(TilePlace::vanadium)->y();
        if (g == 1) rowTop = my;
        if (g == 2) rowTop = my + screen_.miniTileAt(TilePlace::beryllium)->y();
        if (g >= 13 && g <= 17) rowTop = my + screen_.miniTileAt(TilePlace::fluorine)->y();
        if (g == 18) rowTop = my + screen_.miniTileAt(TilePlace::helium)->y();
        for (View_Open::LabelList* list :
             {&screen_.labelGroupsRedArray, &screen_.labelGroupsRedBoldArray,
              &screen_.labelGroupsBlackArray, &screen_.labelGroupsBlackBoldArray})
            centreOn((*list)[size_t(i)], column);
        standOn(screen_.labelGroupsRedArray[size_t(i)], rowTop);
        standOn(screen_.labelGroupsRedBoldArray[size_t(i)], rowTop);
    }
    for (int g = 1; g <= kGroups; ++g) {
        // Groups 8 and 10 have empty names: their numbers stand on the name of the group before.
        const size_t under = size_t(g == 8 || g == 10 ? g - 2 : g - 1);
        standOn(screen_.labelGroupsBlackArray[size_t(g - 1)],
                screen_.labelGroupsRedArray[under]->y());
        standOn(screen_.labelGroupsBlackBoldArray[size_t(g - 1)],
                screen_.labelGroupsRedBoldArray[under]->y());
    }
    placePeriodLabels(mx, my, h, 0.3 * m);
    if (screen_.inTable(screen_.bigLabelGroup)) {
        screen_.swapChild(screen_.bigLabelGroup, screen_.bigLabelGroupMini);
        const auto& number8 = screen_.labelGroupsBlackArray[7];
        screen_.bigLabelGroupMini->setPosition(
            number8->x() + number8->width() / 2 - screen_.bigLabelGroupMini->width() / 2,
            number8->y() - 0.3 * m - screen_.bigLabelGroupMini->height());
    }
    if (screen_.inTable(screen_.bigLabelPeriod)) {
        screen_.swapChild(screen_.bigLabelPeriod, screen_.bigLabelPeriodMini);
        screen_.bigLabelPeriodMini->setPosition(
            screen_.labelPeriodsArray[0]->x() - screen_.bigLabelPeriodMini->width() - 0.5 * m,
            screen_.labelPeriodsArray[2]->y() + screen_.labelPeriodsArray[2]->height() / 2);
    }
    screen_.takeOut(screen_.groupLinesLight);
    screen_.takeOut(screen_.groupLinesDark);
    if (!screen_.inTable(screen_.groupLines3Light)) {
        screen_.entireTable->addChild(screen_.groupLines3Light);
        screen_.entireTable->addChild(screen_.groupLines8Light);
    }
    auto centreLines = [](const View_Open::GraphicPtr& lines,
                          const std::shared_ptr<UILabel>& label) {
        lines->setPosition(label->x() + label->width() / 2 - lines->width() / 2,
                           label->y() + 0.4 * label->height() - lines->height() / 2);
    };
    for (const auto& lines : {screen_.groupLines3Light, screen_.groupLines3Dark})
        centreLines(lines, screen_.labelGroupsRedArray[2]);
    for (const auto& lines : {screen_.groupLines8Light, screen_.groupLines8Dark})
        centreLines(lines, screen_.labelGroupsRedArray[8]);
    if (screen_.blockDragHolder->contains(screen_.blockDragOutline))
        screen_.blockDragHolder->removeChild(screen_.blockDragOutline);
    if (!screen_.blockDragHolder->contains(screen_.blockDragOutlineMini))
        screen_.blockDragHolder->addChild(screen_.blockDragOutlineMini);
    changeGroupPeriod(true);
    screen_.centerDragBlock();
}
void SideLabels::changeGroupPeriod(bool comeFromRelayout) {
    const int index = screen_.state.modelApp->selectedElementPlace - 1;
    if (index < 0 || index >= int(screen_.elementRows().size())) return;
    const Data_Table::Row& row = screen_.elementRows()[size_t(index)];
    const int g0 = int(std::floor(screen_.cellNumber(row, Data_Table::group) - 1));
    const int p0 = int(std::floor(screen_.cellNumber(row, Data_Table::period) - 1));
    const bool tablet = !screen_.phone();
    auto show = [this](const rt::DisplayObjectPtr& obj) {
        if (!screen_.inTable(obj)) screen_.entireTable->addChild(obj);
    };
    if (g0 >= 0 && g0 < kGroups &&
        (!screen_.inTable(screen_.labelGroupsBlackBoldArray[size_t(g0)]) || comeFromRelayout)) {
        for (int i = 0; i < kGroups; ++i) {
            show(screen_.labelGroupsBlackArray[size_t(i)]);
            screen_.takeOut(screen_.labelGroupsBlackBoldArray[size_t(i)]);
            if (tablet) {
                show(screen_.labelGroupsRedArray[size_t(i)]);
                screen_.takeOut(screen_.labelGroupsRedBoldArray[size_t(i)]);
            }
        }
        show(screen_.labelGroupsBlackBoldArray[size_t(g0)]);
        screen_.takeOut(screen_.labelGroupsBlackArray[size_t(g0)]);
        if (tablet) {
            show(screen_.labelGroupsRedBoldArray[size_t(g0)]);
            screen_.takeOut(screen_.labelGroupsRedArray[size_t(g0)]);
            const bool expanded = screen_.expandedLayout();
            if (g0 == 7 || g0 == 8 || g0 == 9) {
                screen_.swapChild(screen_.labelGroupsRedArray[8],
                                  screen_.labelGroupsRedBoldArray[8]);
                if (!expanded) {
                    screen_.swapChild(screen_.groupLinesLight, screen_.groupLinesDark);
                } else {
                    screen_.swapChild(screen_.groupLines8Light, screen_.groupLines8Dark);
                    screen_.swapChild(screen_.groupLines3Dark, screen_.groupLines3Light);
                }
            } else if (expanded && g0 == 2) {
                screen_.swapChild(screen_.groupLines3Light, screen_.groupLines3Dark);
                screen_.swapChild(screen_.groupLines8Dark, screen_.groupLines8Light);
            } else {
                screen_.swapChild(screen_.groupLinesDark, screen_.groupLinesLight);
                screen_.swapChild(screen_.labelGroupsRedBoldArray[8],
                                  screen_.labelGroupsRedArray[8]);
                screen_.swapChild(screen_.groupLines8Dark, screen_.groupLines8Light);
                screen_.swapChild(screen_.groupLines3Dark, screen_.groupLines3Light);
            }
        }
    }
    if (p0 >= 0 && p0 < kPeriods && !screen_.inTable(screen_.labelPeriodsBoldArray[size_t(p0)])) {
        for (int i = 0; i < kPeriods; ++i) {
            show(screen_.labelPeriodsArray[size_t(i)]);
            screen_.takeOut(screen_.labelPeriodsBoldArray[size_t(i)]);
        }
        show(screen_.labelPeriodsBoldArray[size_t(p0)]);
        screen_.takeOut(screen_.labelPeriodsArray[size_t(p0)]);
    }
    if (screen_.inTable(screen_.blockDragHolder))
        screen_.entireTable->addChild(screen_.blockDragHolder);
}
