// A sound file decoded whole with libmpg123 into 16-bit samples, the encoder's delay and
// padding trimmed (gapless decoding), so that its true length is known and a broken file is
// found at load. Meant for short effects: decoding runs on the calling thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

struct DecodedSound {
    long rate = 0;                 // frames a second
    int channels = 0;              // 1 or 2
    std::vector<int16_t> samples;  // interleaved by channel

    double lengthMs() const;

    // Decodes the MP3 file at `path`; false with the reason, in a few words, when it cannot.
    static bool decode(const std::string& path, DecodedSound& sound, std::string& reason);
};

}  // namespace rt
