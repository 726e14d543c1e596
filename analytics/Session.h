// The session-control values of the Measurement Protocol.
#pragma once

struct Session {
    static constexpr const char* START = "start";
    static constexpr const char* END = "end";
};
