// The screen names of the measurement client's session hits ("Track Event" is not sent).
#pragma once

struct Description {
    static constexpr const char* SESSIONSTART = "Session Start";
    static constexpr const char* SESSIONEND = "Session End";
    static constexpr const char* EVENTTRACK = "Track Event";
};
