#include "table/ControllerTable.h"

#include <cmath>

#include "data/Data_Users.h"
#include "runtime/display/Stage.h"
#include "runtime/event/PointerDispatcher.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/ModelView.h"
#include "table/View_Open.h"
#include "ui/UILook.h"

ControllerTable::ControllerTable(AppState& appState)
    : state(appState), modelView(appState.modelView) {}

bool ControllerTable::isPhone() const {
    return !state.modelDevice || !UILook::isTablet(state.modelDevice->appDevice);
}

ControllerTable::~ControllerTable() {
    gliding_ = pressed_ = false;  // nothing to settle any more
    if (myView) removeChangePhone(myView);
    for (auto* pair : {&settle_, &firstScale_, &secondScale_, &bump_})
        for (auto& tween : *pair) stopTween(tween);
}

rt::Container* ControllerTable::stageNow() {
    if (auto stage = stage_.lock()) return static_cast<rt::Container*>(stage.get());
    if (!myView || !myView->stage()) return nullptr;
    rt::Stage* stage = myView->stage();
    stage_ = stage->shared_from_this();
    return stage;
}

void ControllerTable::addChangePhone(View_Open* view, rt::DisplayObjectPtr target,
                                     rt::DisplayObjectPtr popBlock) {
    myView = view;
    myTarget = std::move(target);
    myPopBlock = std::move(popBlock);
    armPress();
}

void ControllerTable::removeChangePhone(View_Open* view) {
    if (view != myView) return;
    const bool unsettled = gliding_ || pressed_;
    pressed_ = false;
    disarmPress();
    disarmMoves();
    disarmGlide();
    if (!unsettled) return;
    modelView->velocityX = 0;
    modelView->velocityY = 0;
    stickTile();
}

void ControllerTable::armPress() {
    if (!myView) return;
    myView->addEventListener(rt::PointerEvent::PRESS, this, &ControllerTable::pressDown);
}

void ControllerTable::disarmPress() {
    if (myView)
        myView->removeEventListener(rt::PointerEvent::PRESS, this, &ControllerTable::pressDown);
}

void ControllerTable::armMoves() {
    rt::Container* stage = stageNow();
    if (!stage) return;
    stage->addEventListener(rt::Stage::ENTER_FRAME, this, &ControllerTable::watchMove);
    stage->addEventListener(rt::PointerEvent::MOVE, this, &ControllerTable::onPointerMove);
    stage->addEventListener(rt::PointerEvent::RELEASE, this, &ControllerTable::pressUp);
}

void ControllerTable::disarmMoves() {
    if (auto stage = stage_.lock()) {
        stage->removeEventListener(rt::Stage::ENTER_FRAME, this, &ControllerTable::watchMove);
        stage->removeEventListener(rt::PointerEvent::MOVE, this, &ControllerTable::onPointerMove);
        stage->removeEventListener(rt::PointerEvent::RELEASE, this, &ControllerTable::pressUp);
    }
}

void ControllerTable::disarmGlide() {
    if (auto stage = stage_.lock())
        stage->removeEventListener(rt::Stage::ENTER_FRAME, this,
                                   &ControllerTable::movesWithMomentum);
    gliding_ = false;
}

void ControllerTable::stopTween(rt::TweenPtr& tween) {
    if (tween) tween->stop();
    tween.reset();
}

void ControllerTable::stopScale(rt::TweenPtr (&pair)[2]) {
    stopTween(pair[0]);
    stopTween(pair[1]);
}

bool ControllerTable::still() const {
    return std::fabs(modelView->velocityX) <= speedLimit &&
           std::fabs(modelView->velocityY) <= speedLimit;
}

rt::Point ControllerTable::viewPoint(const rt::Event& e) const {
    return myView->globalToLocal({e.stageX, e.stageY});
}

rt::Point ControllerTable::containerPoint(const rt::Event& e) const {
    return myView->entireTable->globalToLocal({e.stageX, e.stageY});
}

bool ControllerTable::insideBox(const rt::DisplayObjectPtr& box, rt::Point p) const {
    if (!box) return false;
    double halfW = box->width() / 2, halfH = box->height() / 2;
    return p.x >= box->x() - halfW && p.x <= box->x() + halfW && p.y >= box->y() - halfH &&
           p.y <= box->y() + halfH;
}

void ControllerTable::pressDown(rt::Event& e) {
    state.modelApp->notePress();
    if (modelView->animating) return;
    pointer_ = viewPoint(e);
    modelView->startX = modelView->currentX = pointer_.x;
    modelView->startY = modelView->currentY = pointer_.y;
    disarmPress();
    armMoves();
    disarmGlide();
    stopScale(settle_);
    stopScale(firstScale_);
    stopBump();
    pressed_ = true;
    modelView->velocityX = 0;
    modelView->velocityY = 0;
}

void ControllerTable::onPointerMove(rt::Event& e) {
    pointer_ = viewPoint(e);
}

void ControllerTable::watchMove(rt::Event&) {
    if (pointer_.x != modelView->currentX || pointer_.y != modelView->currentY) {
        modelView->setNewXY(pointer_.x, pointer_.y);
        return;
    }
    // A finger that stops dead after a fast move keeps its speed, so lifting it still flicks.
    if (std::fabs(modelView->velocityX) <= speedLimit) modelView->velocityX = 0;
    if (std::fabs(modelView->velocityY) <= speedLimit) modelView->velocityY = 0;
}

void ControllerTable::pressUp(rt::Event& e) {
    rt::Point at = viewPoint(e);
    double range = modelView->tapRange * modelView->scaleTo;
    bool tap = std::fabs(at.x - modelView->startX) <= range &&
               std::fabs(at.y - modelView->startY) <= range;
    pressed_ = false;
    disarmMoves();
    if (tap) {
        rt::Point inTable = containerPoint(e);
        bool phone = isPhone();
        if (phone && !modelView->popUp && insideBox(myTarget, inTable)) {
            openLargeTile();
        } else if (phone && modelView->popUp && insideBox(myPopBlock, inTable)) {
            closeLargeTile();
        } else {
            selectTile(myView->tileIndexAt(inTable));
        }
    } else if (still()) {
        stickTile();
    } else if (rt::Container* stage = stageNow()) {
        stage->addEventListener(rt::Stage::ENTER_FRAME, this, &ControllerTable::movesWithMomentum);
        gliding_ = true;
    }
    armPress();
}

void ControllerTable::selectTile(int index) {
    // A tap beside every tile settles too: the press may have stopped the marker's glide back
    // half-way, and it must not be left between tiles.
    ModelApp& app = *state.modelApp;
    if (index >= 0 && !myView->isBlankTile(index) &&
        (myView->tileSymbol(index) != app.selectedElement || myTarget->scaleX() != 1)) {
        app.jumpElement(myView->tileSymbol(index), index + 1);
        bump();
    } else {
        stickTile();
    }
}

void ControllerTable::movesWithMomentum(rt::Event&) {
    if (still()) {
        modelView->velocityX = 0;
        modelView->velocityY = 0;
        disarmGlide();
        stickTile();
        return;
    }
    modelView->slowsVelocity(0.9);
}

void ControllerTable::stickTile() {
    if (!myView || !myTarget) return;
    ModelApp& app = *state.modelApp;
    rt::Point at{myTarget->x(), myTarget->y()};
    int index = myView->tileIndexAt(at);
    bool overTable = index >= 0 && !myView->isBlankTile(index);
    if (state.modelDevice && UILook::isAndroid(state.modelDevice->appOS) &&
        at.x >= myView->entireTable->width() - myTarget->width())
        overTable = false;
    if (!isPhone()) {
        // A press that stops a glide starts a new gesture (and a new pressSave) before the
        // glide's change was settled: the large tile then still shows the element it showed,
        // and it must follow the selection all the same.
        const int place = app.selectedElementPlace;
        if (app.pressSave != place || myView->largeTilePlace() != place) {
            myView->playRoll();
            myView->flipBigTileTablet();
        }
        overTable = false;
    }
    if (overTable) {
        app.storeSelectedPlace();
        return;
    }
    // A drag that changed the selection and ended off the table keeps that selection: the
    // marker glides back to it, and the next start must show it too.
    if (isPhone() && state.dataUsers->number(Data_Users::PLACE) != app.selectedElementPlace)
        app.storeSelectedPlace();
    rt::Point centre = myView->markerRestingPlace();
    stopScale(settle_);
    settle_[0] = rt::Tween::start(myTarget, rt::Property::X, rt::Ease::QuadOut, myTarget->x(),
                                  centre.x, 0.1);
    settle_[1] = rt::Tween::start(myTarget, rt::Property::Y, rt::Ease::QuadOut, myTarget->y(),
                                  centre.y, 0.1);
}

void ControllerTable::scale(rt::TweenPtr (&pair)[2], const rt::DisplayObjectPtr& target,
                            rt::Ease ease, double from, double to, double seconds,
                            std::function<void()> done) {
    stopScale(pair);
    pair[0] = rt::Tween::start(target, rt::Property::ScaleX, ease, from, to, seconds);
    pair[1] = rt::Tween::start(target, rt::Property::ScaleY, ease, from, to, seconds);
    if (done) pair[0]->onFinish = std::move(done);
}

void ControllerTable::openLargeTile() {
    modelView->popOpen();
    modelView->animating = true;
    scale(firstScale_, myPopBlock, rt::Ease::QuadOut, 0, 1.05, 0.2, [this] {
        scale(firstScale_, myPopBlock, rt::Ease::QuadIn, 1.05, 1, 0.1,
              [this] { modelView->animating = false; });
    });
    scale(secondScale_, myTarget, rt::Ease::QuadOut, 1, 3, 0.2);
}

void ControllerTable::closeLargeTile() {
    modelView->popClose();
    modelView->animating = true;
    scale(firstScale_, myPopBlock, rt::Ease::QuadInOut, 1, 0, 0.15,
          [this] { modelView->animating = false; });
    scale(secondScale_, myTarget, rt::Ease::QuadOut, 3, 1, 0.15);
}

void ControllerTable::bump() {
    scale(bump_, myTarget, rt::Ease::QuadOut, 0, 1.05, 0.1,
          [this] { scale(bump_, myTarget, rt::Ease::QuadIn, 1.05, 1, 0.05); });
}

void ControllerTable::stopBump() {
    const bool running = bump_[0] && bump_[0]->isRunning();
    stopScale(bump_);
    if (running && myTarget) myTarget->setScale(1);
}
