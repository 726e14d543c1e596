// The action names of the Leanplum HTTP API. The client sends "start", "stop",
// "setDeviceAttributes", "setUserAttributes" and "track"; the rest complete the list.
#pragma once

struct LPAction {
    static constexpr const char* PRODUCTION_ADVANCE = "advance";
    static constexpr const char* PRODUCTION_DOWNLOADFILE = "downloadFile";
    static constexpr const char* PRODUCTION_GETVARS = "getVars";
    static constexpr const char* PRODUCTION_HEARTBEAT = "heartbeat";
    static constexpr const char* PRODUCTION_PAUSESESSION = "pauseSession";
    static constexpr const char* PRODUCTION_PAUSESTATE = "pauseState";
    static constexpr const char* PRODUCTION_RESUMESESSION = "resumeSession";
    static constexpr const char* PRODUCTION_RESUMESTATE = "resumeState";
    static constexpr const char* PRODUCTION_SENDMESSAGE = "sendMessage";
    static constexpr const char* PRODUCTION_SETDEVICEATTRIBUTES = "setDeviceAttributes";
    static constexpr const char* PRODUCTION_SETTRAFFICESOURCEINFO = "setTrafficeSourceInfo";
    static constexpr const char* PRODUCTION_SETUSERATTRIBUTES = "setUserAttributes";
    static constexpr const char* PRODUCTION_START = "start";
    static constexpr const char* PRODUCTION_STOP = "stop";
    static constexpr const char* PRODUCTION_TRACK = "track";
    static constexpr const char* DEVELOPMENT_REGISTERDEVICE = "registerDevice";
    static constexpr const char* DEVELOPMENT_SETVARS = "setVars";
    static constexpr const char* DEVELOPMENT_UPLOADFILE = "uploadFile";
};
