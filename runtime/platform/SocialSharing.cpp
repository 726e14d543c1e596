#include "runtime/platform/SocialSharing.h"

#include "runtime/event/Timer.h"

namespace rt {

SocialSharing::Outcome SocialSharing::outcome(const Event& event) {
    int n = int(event.number);
    return n >= int(Outcome::Sent) && n <= int(Outcome::HandedOver) ? Outcome(n) : Outcome::Failed;
}

const char* SocialSharing::outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Sent:
            return "sent";
        case Outcome::Saved:
            return "saved";
        case Outcome::Cancelled:
            return "cancelled";
        case Outcome::Failed:
            return "failed";
        case Outcome::HandedOver:
            return "handed_over";
    }
    return "?";
}

void SocialSharing::deliver(EventKind type, Outcome outcome, const std::string& text) {
    std::weak_ptr<int> alive = alive_;
    Timer::once(0, [this, alive, type, outcome, text] {
        if (alive.expired()) return;
        Event e(type);
        e.number = double(int(outcome));
        e.text = text;
        dispatchEvent(e);
    });
}

}  // namespace rt
