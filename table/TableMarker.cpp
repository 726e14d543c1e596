#include "table/TableMarker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/Data_Table.h"
#include "runtime/platform/Platform.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelView.h"
#include "table/View_Open.h"

rt::Point TableMarker::markerRestingPlace() const {
    const rt::Point centre = screen_.tileCentre(screen_.state.modelApp->selectedElementPlace - 1);
    return screen_.frame().keepInside(
        {screen_.roundHalfUp(centre.x), screen_.roundHalfUp(centre.y)},
        screen_.blockDragHolder->localBounds());
}

void TableMarker::centerDragBlock() {
    const rt::Point at = markerRestingPlace();
    screen_.blockDragHolder->setPosition(at.x, at.y);
}

void TableMarker::closeAtOnce() {
    screen_.modelView->popUp = false;
    screen_.takeOut(screen_.blockPopHolder);
    screen_.blockDragHolder->setScale(1);
    screen_.clear3DMatrix(screen_.blockDragHolder, std::trunc(screen_.blockDragHolder->x()),
                          std::trunc(screen_.blockDragHolder->y()));
    screen_.entireTable->addChild(screen_.blockDragHolder);
}

void TableMarker::moveTarget() {
    if (screen_.phone() && screen_.modelView->popUp) closeAtOnce();
    if (screen_.dragShiftX != 0) {
        screen_.blockDragHolder->setX(screen_.blockDragHolder->x() -
                                      screen_.roundHalfUp(screen_.dragShiftX));
        screen_.dragShiftX = 0;
    }
    if (screen_.dragShiftY != 0) {
        screen_.blockDragHolder->setY(screen_.blockDragHolder->y() -
                                      screen_.roundHalfUp(screen_.dragShiftY));
        screen_.dragShiftY = 0;
    }
    // The bounds come from the marker's size at rest: a bump that is running (scale 0.9 to 1)
    // must not let the marker stop beyond them.
    const rt::Rect marker = screen_.blockDragHolder->localBounds();
    const double w = marker.width, h = marker.height;
    // The move stops at a bound; reaching it ends a glide.
    auto step = [this](double at, double velocity, double lower, double upper) {
        if (at + velocity >= lower && at + velocity <= upper)
            return at + screen_.roundHalfUp(velocity);
        screen_.modelView->velocityX = 0;
        screen_.modelView->velocityY = 0;
        return at + velocity <= lower ? screen_.roundHalfUp(lower) : screen_.roundHalfUp(upper);
    };
    // The whole marker stays on the screen: the upper bounds, and the lower ones where the
    // container lies near the screen's edge, are the app area's edges in the container's
    // screen_.frame.
    const rt::Rect range = screen_.frame().positionsInside(marker);
    const double vy = screen_.modelView->velocityY;
    screen_.blockDragHolder->setX(step(screen_.blockDragHolder->x(), screen_.modelView->velocityX,
                                       std::max(0.4 * w, range.x), range.right()));
    screen_.blockDragHolder->setY(
        step(screen_.blockDragHolder->y(), vy, std::max(0.4 * h, range.y), range.bottom()));

    const int index = screen_.tileIndexAt(
        {std::trunc(screen_.blockDragHolder->x()), std::trunc(screen_.blockDragHolder->y())});
    if (index < 0 || screen_.isBlankTile(index)) return;
    ModelApp& app = *screen_.state.modelApp;
    const std::string symbol = screen_.tileSymbol(index);
    if (symbol == app.selectedElement) return;
    app.passOver(symbol, int(screen_.cellNumber(screen_.elementRows()[size_t(index)],
                                                Data_Table::atomicNumber)));
    if (screen_.phone()) screen_.showDragImage();
    screen_.changeGroupPeriod();
    announceSelection();
    if (!screen_.phone()) return;
    for (auto& tween : markerBump_)
        if (tween) tween->stop();
    screen_.playRoll();
    markerBump_[0] = rt::Tween::start(screen_.blockDragHolder, rt::Property::ScaleX,
                                      rt::Ease::QuadIn, 0.9, 1, 0.05);
    markerBump_[1] = rt::Tween::start(screen_.blockDragHolder, rt::Property::ScaleY,
                                      rt::Ease::QuadIn, 0.9, 1, 0.05);
}

void TableMarker::jumpElement() {
    const int index = screen_.state.modelApp->selectedElementPlace - 1;
    if (!screen_.isBlankTile(index)) {
        if (screen_.phone()) {
            if (screen_.modelView->popUp) {
                closeAtOnce();
                screen_.dragShiftX = 0;
                screen_.dragShiftY = 0;
            }
            screen_.showDragImage();
        }
        screen_.playRoll();
        centerDragBlock();
        screen_.changeGroupPeriod();
        announceSelection();
    }
    if (!screen_.phone()) screen_.flipBigTileTablet();
}

void TableMarker::announceSelection() {
    const int place = screen_.state.modelApp->selectedElementPlace;
    if (place < 1 || place > int(screen_.elementRows().size()) || !rt::Platform::hasCurrent())
        return;
    const Data_Table::Row& row = screen_.elementRows()[size_t(place - 1)];
    rt::Platform::current().announce(
        row[Data_Table::name].text() + ", " +
        std::to_string(int(screen_.cellNumber(row, Data_Table::atomicNumber))));
}
