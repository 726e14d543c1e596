#include "state/ModelView.h"

#include "state/ModelDevice.h"

void ModelView::resetMe() {
    loadWait = false;
}

void ModelView::setNewXY(double newX, double newY) {
    velocityX = newX - currentX;
    velocityY = newY - currentY;
    currentX = newX;
    currentY = newY;
    diffX = currentX - startX;
    diffY = currentY - startY;
    if (diffX >= tapRange || diffX <= -tapRange || diffY >= tapRange || diffY <= -tapRange)
        dispatchEvent(TOUCH_POSITION_CHANGE);
}

void ModelView::slowsVelocity(double slowRate) {
    if (tablet) slowRate *= 0.9;
    velocityX *= slowRate;
    velocityY *= slowRate;
    dispatchEvent(TOUCH_POSITION_CHANGE);
}

void ModelView::popOpen() {
    popUp = true;
    dispatchEvent(POP_UP);
}

void ModelView::popClose() {
    popUp = false;
    dispatchEvent(POP_CLOSE);
}

void ModelView::setMySelection1(const rt::StoreValue& value) {
    mySelection1 = value;
    dispatchEvent(SELECTION1_CHANGE);
}
