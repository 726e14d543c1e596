// An event raised by an EventSource: its kind, the object it is about, and the few values the
// runtime's events carry (pointer position; a number or a text for model events).
#pragma once

#include <string>

#include "runtime/event/EventKind.h"

namespace rt {

class EventSource;

struct Event {
    EventKind type;
    EventSource* target = nullptr;         // where the event was raised
    EventSource* currentTarget = nullptr;  // whose listeners run now (differs while bubbling)
    double stageX = 0;                     // pointer events: position in stage pixels
    double stageY = 0;
    double number = 0;  // free values for events of the system's models
    std::string text;
    bool propagationStopped = false;

    explicit Event(EventKind t) : type(t) {}
    void stopPropagation() { propagationStopped = true; }
};

}  // namespace rt
