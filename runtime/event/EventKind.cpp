#include "runtime/event/EventKind.h"

namespace rt {

const char* eventName(EventKind kind) {
    switch (kind) {
        case EventKind::Press:
            return "press";
        case EventKind::Release:
            return "release";
        case EventKind::Move:
            return "move";
        case EventKind::Leave:
            return "leave";
        case EventKind::Click:
            return "click";
        case EventKind::EnterFrame:
            return "enterFrame";
        case EventKind::KeyDown:
            return "keyDown";
        case EventKind::TextInput:
            return "textInput";
        case EventKind::Timer:
            return "timer";
        case EventKind::TimerComplete:
            return "timerComplete";
        case EventKind::MotionFinish:
            return "motionFinish";
        case EventKind::SoundLoaded:
            return "complete";
        case EventKind::SoundIoError:
            return "ioError";
        case EventKind::SoundComplete:
            return "soundComplete";
        case EventKind::Activate:
            return "activate";
        case EventKind::Deactivate:
            return "deactivate";
        case EventKind::PushToken:
            return "pushToken";
        case EventKind::PushReceivedInForeground:
            return "notificationReceivedInForeground";
        case EventKind::PushReceivedInBackground:
            return "notificationReceivedInBackground";
        case EventKind::PushStartedTheApp:
            return "notificationStartedTheApp";
        case EventKind::MailResult:
            return "mailResult";
        case EventKind::TweetResult:
            return "tweetResult";
        case EventKind::FacebookSignInResult:
            return "facebookSignInResult";
        case EventKind::ShareDialogResult:
            return "shareDialogResult";
        case EventKind::FeedDialogResult:
            return "feedDialogResult";
        case EventKind::ViewChange:
            return "viewChange";
        case EventKind::AniDone:
            return "aniDone";
        case EventKind::JumpElement:
            return "jumpElement";
        case EventKind::ChangeColoring:
            return "changeColoring";
        case EventKind::ChangeTemp:
            return "changeString";
        case EventKind::DeviceChange:
            return "deviceChange";
        case EventKind::TouchPositionChange:
            return "touchPositionChange";
        case EventKind::PopUp:
            return "popUp";
        case EventKind::PopClose:
            return "popClose";
        case EventKind::Selection1Change:
            return "selection1Change";
        case EventKind::LoadedView:
            return "loadedView";
        case EventKind::DataSaved:
            return "dataSaved";
        case EventKind::UserDeleted:
            return "userDeleted";
        case EventKind::WindowOpening:
            return "windowOpening";
        case EventKind::WindowsClosed:
            return "windowsClosed";
        case EventKind::DoneSounds:
            return "doneSounds";
    }
    return "unknown";
}

}  // namespace rt
