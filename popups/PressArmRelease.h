// The press-arm-release protocol as the pop-up and outside-link controllers run it for their
// buttons, each button with its own handler triple (press, leave, release) so that removing
// one button's handlers never touches another's. Press: the down look, stop listening for
// press, listen for leave and release. Leave: the up look and back to listening for press.
#pragma once

#include "runtime/event/PointerDispatcher.h"
#include "ui/UIButton.h"

namespace PressArmRelease {

inline UIButton* buttonOf(rt::Event& e) {
    return dynamic_cast<UIButton*>(e.currentTarget);
}

template <class T>
using Handler = void (T::*)(rt::Event&);

template <class T>
void arm(UIButton& b, T* receiver, Handler<T> down) {
    b.addEventListener(rt::PointerEvent::PRESS, receiver, down);
}

// Stops all three handlers.
template <class T>
void disarm(UIButton& b, T* receiver, Handler<T> down, Handler<T> out, Handler<T> release) {
    b.removeEventListener(rt::PointerEvent::PRESS, receiver, down);
    b.removeEventListener(rt::PointerEvent::LEAVE, receiver, out);
    b.removeEventListener(rt::PointerEvent::RELEASE, receiver, release);
}

template <class T>
void pressed(rt::Event& e, T* receiver, Handler<T> down, Handler<T> out, Handler<T> release) {
    UIButton* b = buttonOf(e);
    if (!b) return;
    b->removeEventListener(rt::PointerEvent::PRESS, receiver, down);
    b->addEventListener(rt::PointerEvent::LEAVE, receiver, out);
    b->addEventListener(rt::PointerEvent::RELEASE, receiver, release);
    b->goDown();
}

// Back to waiting for a press, with the up look (after a leave, or after a release).
template <class T>
void rearm(UIButton& b, T* receiver, Handler<T> down, Handler<T> out, Handler<T> release) {
    b.addEventListener(rt::PointerEvent::PRESS, receiver, down);
    b.removeEventListener(rt::PointerEvent::LEAVE, receiver, out);
    b.removeEventListener(rt::PointerEvent::RELEASE, receiver, release);
    b.goUp();
}

template <class T>
void left(rt::Event& e, T* receiver, Handler<T> down, Handler<T> out, Handler<T> release) {
    if (UIButton* b = buttonOf(e)) rearm(*b, receiver, down, out, release);
}

}  // namespace PressArmRelease
