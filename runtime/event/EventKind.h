// Every kind of event the runtime and the system raise, in one enumeration, so that a
// listener names its kind by type and a misspelt kind fails to compile. The classes that
// raise a kind keep it as a named constant (`ModelApp::JUMP_ELEMENT`,
// `PointerEvent::PRESS` ...); `eventName` gives the name the dump and the log print.
#pragma once

namespace rt {

enum class EventKind {
    // pointer input on the display tree, and the button's own click
    Press,
    Release,
    Move,
    Leave,
    Click,
    // the stage, timers, tweens, sounds, the platform
    EnterFrame,
    KeyDown,
    TextInput,
    Timer,
    TimerComplete,
    MotionFinish,
    SoundLoaded,
    SoundIoError,
    SoundComplete,
    Activate,
    Deactivate,
    PushToken,
    PushReceivedInForeground,
    PushReceivedInBackground,
    PushStartedTheApp,
    MailResult,
    TweetResult,
    FacebookSignInResult,
    ShareDialogResult,
    FeedDialogResult,
    // the system's models, settings record, windows and sounds
    ViewChange,
    AniDone,
    JumpElement,
    ChangeColoring,
    ChangeTemp,
    DeviceChange,
    TouchPositionChange,
    PopUp,
    PopClose,
    Selection1Change,
    LoadedView,
    DataSaved,
    UserDeleted,
    WindowOpening,
    WindowsClosed,
    DoneSounds,
};

// The kind's name as the dump and the log print it ("press", "jumpElement" ...).
const char* eventName(EventKind kind);

}  // namespace rt
