#include "runtime/backend/web/WebSoundDevice.h"

#include <emscripten/emscripten.h>

namespace {

rt::WebSoundDevice* gDevice = nullptr;  // the one the page's script reports to

// Ids travel as doubles: exact up to 2^53, far beyond any count of loads and plays.
// clang-format off
EM_JS(void, pt_audio_init, (), {
    var audio = Module.ptAudio = {buffers: new Map(), channels: new Map(), context: null};
    var Context = window.AudioContext || window.webkitAudioContext;
    if (Context) {
        try { audio.context = new Context(); } catch (e) { audio.context = null; }
    }
    audio.report = function(kind, id, lengthMs, reason) {
        var bytes = lengthBytesUTF8(reason) + 1, ptr = _malloc(bytes);
        stringToUTF8(reason, ptr, bytes);
        _pt_web_sound_report(kind, id, lengthMs, ptr);
        _free(ptr);
    };
    // Audio may start only from a gesture: the first touch, click or key resumes it.
    var resume = function() {
        if (audio.context && audio.context.state !== "running") audio.context.resume();
    };
    ["touchend", "mousedown", "keydown"].forEach(function(type) {
        document.addEventListener(type, resume, {capture: true, passive: true});
    });
});
// clang-format on

// clang-format off
EM_JS(void, pt_audio_load, (double id, const char* path), {
    var audio = Module.ptAudio;
    var bytes;
    try {
        bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
        audio.report(1, id, 0, "no such file");
        return;
    }
    if (!audio.context) {
        audio.report(1, id, 0, "this browser has no audio");
        return;
    }
    var data = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    audio.context.decodeAudioData(data, function(buffer) {
        audio.buffers.set(id, buffer);
        audio.report(0, id, buffer.duration * 1000, "");
    }, function() {
        audio.report(1, id, 0, "not a readable MP3 file");
    });
});
// clang-format on

// clang-format off
EM_JS(void, pt_audio_play, (double channel, double sound, double volume), {
    var audio = Module.ptAudio;
    var buffer = audio.buffers.get(sound);
    var ended = function() {
        if (!audio.channels.delete(channel)) return;  // stopped: no end is reported
        audio.report(2, channel, 0, "");
    };
    var context = audio.context;
    if (!buffer || context.state !== "running") {
        // Not heard: ends at once (a sound not held) or after its length.
        audio.channels.set(channel, {timer: setTimeout(ended, buffer ? buffer.duration * 1000 : 0)});
        return;
    }
    var source = context.createBufferSource();
    var gain = context.createGain();
    source.buffer = buffer;
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(context.destination);
    source.onended = ended;
    audio.channels.set(channel, {source: source, gain: gain});
    source.start();
});
// clang-format on

// clang-format off
EM_JS(void, pt_audio_volume, (double channel, double volume), {
    var playing = Module.ptAudio.channels.get(channel);
    if (playing && playing.gain) playing.gain.gain.value = volume;
});
// clang-format on

// clang-format off
EM_JS(void, pt_audio_stop, (double channel), {
    var audio = Module.ptAudio;
    var playing = audio.channels.get(channel);
    if (!playing) return;
    audio.channels.delete(channel);
    if (playing.timer !== undefined) clearTimeout(playing.timer);
    if (playing.source) {
        try { playing.source.stop(); } catch (e) {}
    }
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pt_web_sound_report(int kind, double id, double lengthMs,
                                                         const char* reason) {
    if (gDevice) gDevice->receive(kind, id, lengthMs, reason);
}

namespace rt {

WebSoundDevice::WebSoundDevice() {
    gDevice = this;
    pt_audio_init();
}

WebSoundDevice::~WebSoundDevice() {
    if (gDevice == this) gDevice = nullptr;
}

void WebSoundDevice::attach(Loop&, Reporter report) {
    report_ = std::move(report);
}

void WebSoundDevice::load(uint64_t soundId, const std::string& path) {
    pt_audio_load(double(soundId), path.c_str());
}

void WebSoundDevice::play(uint64_t channelId, uint64_t soundId, double volume) {
    pt_audio_play(double(channelId), double(soundId), volume);
}

void WebSoundDevice::setVolume(uint64_t channelId, double volume) {
    pt_audio_volume(double(channelId), volume);
}

void WebSoundDevice::stop(uint64_t channelId) {
    pt_audio_stop(double(channelId));
}

void WebSoundDevice::receive(int kind, double id, double lengthMs, const char* reason) {
    if (!report_ || kind < Report::Loaded || kind > Report::Ended) return;
    report_({Report::Kind(kind), uint64_t(id), lengthMs, reason ? reason : ""});
}

}  // namespace rt
