#include "table/LargeTilePresenter.h"

#include <cmath>

#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelView.h"
#include "table/View_Open.h"

void LargeTilePresenter::stopTweens(std::vector<rt::TweenPtr>& tweens) {
    for (auto& tween : tweens)
        if (tween) tween->stop();
    tweens.clear();
}

void LargeTilePresenter::settleTurn(double finalX, double finalY) {
    screen_.modelView->animating = false;
    screen_.clear3DMatrix(screen_.blockPopHolder, screen_.roundHalfUp(finalX),
                          screen_.roundHalfUp(finalY));
    screen_.clear3DMatrix(screen_.blockDragHolder, screen_.roundHalfUp(finalX),
                          screen_.roundHalfUp(finalY));
}

void LargeTilePresenter::popOpen() {
    screen_.drawLargeTile(true);
    screen_.blockPopHolder->setPosition(screen_.roundHalfUp(screen_.blockDragHolder->x()),
                                        screen_.roundHalfUp(screen_.blockDragHolder->y()));
    screen_.playPop();
    screen_.modelView->animating = true;

    // Fit the opened tile on the screen; the shift is undone when it closes.
    const double tileW = screen_.blockPop->bitmapData()->width(),
                 tileH = screen_.blockPop->bitmapData()->height();
    const double x = screen_.blockPopHolder->x(), y = screen_.blockPopHolder->y();
    // Both edges in the container's screen_.frame: the bottom is the screen's, not the container's.
    const TableFrame area = screen_.frame();
    double finalX = x, finalY = y;
    if (x + tileW / 2 > area.right())
        finalX = area.right() - tileW / 2;
    else if (x - tileW / 2 < 0)
        finalX = 0.9 * tileW / 2;
    if (y + tileH / 2 > area.bottom())
        finalY = area.bottom() - tileH / 2;
    else if (y - tileH / 2 < 0)
        finalY = 0.9 * tileH / 2;
    // The tenth that may hang over the container's left or top edge must not leave the screen.
    const rt::Point inside = area.keepInside({finalX, finalY}, screen_.blockPop->bounds());
    finalX = inside.x, finalY = inside.y;
    // The shift is kept as the whole pixels the opening really moves (it ends at the rounded
    // place), so closing brings the marker back exactly instead of creeping a pixel a time.
    screen_.dragShiftX =
        finalX != x ? screen_.roundHalfUp(finalX) - screen_.blockDragHolder->x() : 0;
    screen_.dragShiftY =
        finalY != y ? screen_.roundHalfUp(finalY) - screen_.blockDragHolder->y() : 0;

    stopTweens(popTweens_);
    auto start = [this](const rt::DisplayObjectPtr& obj, rt::Property property, rt::Ease ease,
                        double from, double to, double seconds) {
        popTweens_.push_back(rt::Tween::start(obj, property, ease, from, to, seconds));
        return popTweens_.back();
    };
    if (finalX != screen_.blockDragHolder->x()) {
        start(screen_.blockPopHolder, rt::Property::X, rt::Ease::QuadInOut,
              screen_.blockPopHolder->x(), finalX, 0.3);
        start(screen_.blockDragHolder, rt::Property::X, rt::Ease::QuadInOut,
              screen_.blockDragHolder->x(), finalX, 0.3);
    }
    if (finalY != screen_.blockDragHolder->y()) {
        start(screen_.blockPopHolder, rt::Property::Y, rt::Ease::QuadInOut,
              screen_.blockPopHolder->y(), finalY, 0.3);
        start(screen_.blockDragHolder, rt::Property::Y, rt::Ease::QuadInOut,
              screen_.blockDragHolder->y(), finalY, 0.3);
    }
    auto firstHalf =
        start(screen_.blockPopHolder, rt::Property::RotationY, rt::Ease::QuadIn, -180, -90, 0.15);
    start(screen_.blockDragHolder, rt::Property::RotationY, rt::Ease::QuadIn, 0, 90, 0.15);
    firstHalf->onFinish = [this, start, finalX, finalY] {
        screen_.takeOut(screen_.blockDragHolder);
        screen_.entireTable->addChild(screen_.blockPopHolder);
        auto secondHalf =
            start(screen_.blockPopHolder, rt::Property::RotationY, rt::Ease::QuadOut, -90, 0, 0.15);
        start(screen_.blockDragHolder, rt::Property::RotationY, rt::Ease::QuadOut, 90, 180, 0.15);
        secondHalf->onFinish = [this, finalX, finalY] { settleTurn(finalX, finalY); };
    };
}

void LargeTilePresenter::popClose() {
    screen_.playPop();
    const double finalX = std::trunc(screen_.blockPopHolder->x() - screen_.dragShiftX);
    const double finalY = std::trunc(screen_.blockPopHolder->y() - screen_.dragShiftY);
    stopTweens(popTweens_);
    auto start = [this](const rt::DisplayObjectPtr& obj, rt::Property property, rt::Ease ease,
                        double from, double to, double seconds) {
        popTweens_.push_back(rt::Tween::start(obj, property, ease, from, to, seconds));
        return popTweens_.back();
    };
    if (screen_.dragShiftX != 0) {
        start(screen_.blockPopHolder, rt::Property::X, rt::Ease::QuadInOut,
              screen_.blockPopHolder->x(), screen_.blockPopHolder->x() - screen_.dragShiftX, 0.1);
        start(screen_.blockDragHolder, rt::Property::X, rt::Ease::QuadInOut,
              screen_.blockDragHolder->x(), screen_.blockDragHolder->x() - screen_.dragShiftX, 0.1);
        screen_.dragShiftX = 0;
    }
    if (screen_.dragShiftY != 0) {
        start(screen_.blockPopHolder, rt::Property::Y, rt::Ease::QuadInOut,
              screen_.blockPopHolder->y(), screen_.blockPopHolder->y() - screen_.dragShiftY, 0.1);
        start(screen_.blockDragHolder, rt::Property::Y, rt::Ease::QuadInOut,
              screen_.blockDragHolder->y(), screen_.blockDragHolder->y() - screen_.dragShiftY, 0.1);
        screen_.dragShiftY = 0;
    }
    auto firstHalf =
        start(screen_.blockPopHolder, rt::Property::RotationY, rt::Ease::QuadIn, 0, -90, 0.1);
    start(screen_.blockDragHolder, rt::Property::RotationY, rt::Ease::QuadIn, 180, 90, 0.1);
    firstHalf->onFinish = [this, start, finalX, finalY] {
        screen_.takeOut(screen_.blockPopHolder);
        screen_.entireTable->addChild(screen_.blockDragHolder);
        start(screen_.blockPopHolder, rt::Property::RotationY, rt::Ease::QuadOut, -90, -180, 0.1);
        auto secondHalf =
            start(screen_.blockDragHolder, rt::Property::RotationY, rt::Ease::QuadOut, 90, 0, 0.1);
        secondHalf->onFinish = [this, finalX, finalY] { settleTurn(finalX, finalY); };
    };
}

bool LargeTilePresenter::isFlipping() const {
    for (const auto& tween : flipTweens_)
        if (tween && tween->isRunning()) return true;
    return false;
}

void LargeTilePresenter::flipBigTileTablet() {
    screen_.blockPopFake->setBitmapData(
        screen_.blockPop->bitmapData() ? screen_.blockPop->bitmapData()->clone() : nullptr);
    screen_.blockPopFake->setPosition(screen_.blockPop->x(), screen_.blockPop->y());
    screen_.drawLargeTile(true);
    if (screen_.blockPopHolder->parent() == &screen_) screen_.removeChild(screen_.blockPopHolder);
    if (screen_.blockPopHolderFake->parent() != &screen_)
        screen_.addChild(screen_.blockPopHolderFake);
    stopTweens(flipTweens_);
    flipAt_ = {std::trunc(screen_.blockPopHolder->x()), std::trunc(screen_.blockPopHolder->y())};
    auto away = rt::Tween::start(screen_.blockPopHolderFake, rt::Property::RotationY,
                                 rt::Ease::QuadIn, 0, -100, 0.2);
    flipTweens_.push_back(away);
    away->onFinish = [this] {
        if (screen_.blockPopHolderFake->parent() == &screen_)
            screen_.removeChild(screen_.blockPopHolderFake);
        // The copy of the tile turned away is not shown again; the next flip copies anew.
        screen_.blockPopFake->setBitmapData(nullptr);
        screen_.clear3DMatrix(screen_.blockPopHolderFake, flipAt_.x, flipAt_.y);
        screen_.addChild(screen_.blockPopHolder);
        auto in = rt::Tween::start(screen_.blockPopHolder, rt::Property::RotationY,
                                   rt::Ease::QuadOut, 80, 0, 0.3);
        flipTweens_.push_back(in);
        in->onFinish = [this] {
            screen_.clear3DMatrix(screen_.blockPopHolder, flipAt_.x, flipAt_.y);
            screen_.state.modelApp->storeSelectedPlace();
        };
    };
}
