#include "runtime/assets/Assets.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/assets/TextStyles.h"

namespace rt {

namespace {

// Larger sides are refused before decoding: no art of ours comes near, and a damaged
// header must not make the decoder ask for gigabytes.
constexpr int kMaxSide = 16384;

Assets* gCurrent = nullptr;

// A path inside the pack: relative, without ".." (the pack is all the program may read).
bool staysInPack(const std::string& relativePath) {
    if (relativePath.empty() || relativePath[0] == '/' ||
        relativePath.find('\0') != std::string::npos)
        return false;
    for (const auto& part : std::filesystem::path(relativePath))
        if (part == "..") return false;
    return true;
}

std::string artPath(const std::string& key) {
    return "art/" + key + ".png";
}

// Walks the chunks up to IEND. Into `out`: the PNG without its empty IDAT chunks, which
// carry nothing but on which stb's reader copies from a null buffer (undefined behaviour);
// every other byte as it was; empty when there are none (the usual case, so no copy).
// False when a chunk claims more bytes than the file has left: stb would first reserve
// memory for the claim (2 GB for a file of a few bytes) and then fail on the short file.
bool mendChunks(const std::string& png, std::string& out) {
    constexpr size_t kSignature = 8, kHeader = 8, kFrame = 12;  // length, type, (data), CRC
    size_t copied = 0;
    // An empty chunk cut short in its CRC counts too: stb reads its header all the same.
    for (size_t at = kSignature; at + kHeader <= png.size();) {
        auto byte = [&](size_t i) { return uint32_t(static_cast<unsigned char>(png[at + i])); };
        uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        if (png.compare(at + 4, 4, "IEND") == 0) break;
        if (length > png.size() - at - kHeader) return false;
        if (length == 0 && png.compare(at + 4, 4, "IDAT") == 0) {
            out.append(png, copied, at - copied);
            copied = std::min(at + kFrame, png.size());
        }
        at += kFrame + length;
    }
    if (copied != 0) out.append(png, copied, std::string::npos);
    return true;
}

}  // namespace

Assets::Assets(std::string packDir, std::string deviceClass)
    : packDir_(std::move(packDir)),
      deviceClass_(std::move(deviceClass)),
      styles_(std::make_unique<TextStyles>(packDir_)) {}

Assets::~Assets() {
    if (gCurrent == this) gCurrent = nullptr;
}

Assets& Assets::current() {
    if (!gCurrent) {
        // Checked in release builds too: without a pack nothing can be drawn.
        std::fprintf(stderr, "Assets: no pack: main must create one and call Assets::setCurrent\n");
        std::abort();
    }
    return *gCurrent;
}

bool Assets::hasCurrent() {
    return gCurrent != nullptr;
}
void Assets::setCurrent(Assets* assets) {
    gCurrent = assets;
}

void Assets::setDeviceClass(const std::string& deviceClass) {
    if (deviceClass == deviceClass_) return;
    deviceClass_ = deviceClass;
    // The same art names now mean the other device's pictures.
    forgetAll();
}

void Assets::forgetAll() {
    images_.clear();
    recent_.clear();
    recentBytes_ = 0;
    packed_.clear();
    packedBytes_ = 0;
    ahead_.clear();
}

BitmapDataPtr Assets::image(const std::string& artName) {
    std::string key = deviceClass_ + "_" + artName;
    if (!staysInPack(artPath(key))) throw AssetMissing(key + ": outside the pack");
    return load(artPath(key), key);
}

bool Assets::hasImage(const std::string& artName) const {
    std::string path = pathOf(artPath(deviceClass_ + "_" + artName));
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

BitmapDataPtr Assets::imageAt(const std::string& relativePath) {
    if (!staysInPack(relativePath)) throw AssetMissing(relativePath + ": outside the pack");
    return load(relativePath, relativePath);
}

void Assets::decodeAhead(const std::vector<std::string>& artNames) {
    // Each picture once: not one held already (or kept packed), nor one still waiting to be
    // taken.
    const std::vector<std::string> waiting = aheadNotTaken();
    std::vector<std::string> paths;
    for (const std::string& name : artNames) {
        std::string path = artPath(deviceClass_ + "_" + name);
        auto cached = images_.find(path);
        const bool held = (cached != images_.end() && !cached->second.picture.expired()) ||
                          packedAt(path) != packed_.end();
        if (!staysInPack(path) || held ||
            std::find(waiting.begin(), waiting.end(), path) != waiting.end() ||
            std::find(paths.begin(), paths.end(), path) != paths.end())
            continue;
        paths.push_back(std::move(path));
    }
    if (paths.empty()) return;
    ahead_.push_back(std::make_unique<DecodeAhead>(
        std::move(paths), [this](const std::string& path) { return decodeFile(path); }));
}

std::vector<std::string> Assets::aheadNotTaken() const {
    std::vector<std::string> paths;
    for (const auto& batch : ahead_) {
        std::vector<std::string> more = batch->notTaken();
        paths.insert(paths.end(), more.begin(), more.end());
    }
    return paths;
}

DecodeAhead::Decoded Assets::decodeFile(const std::string& relativePath) const {
    DecodeAhead::Decoded decoded;
    std::optional<std::string> bytes = readFile(relativePath);
    if (!bytes) return decoded;
    decoded.found = true;
    decoded.picture = decodePng(*bytes, &decoded.reason);
    return decoded;
}

BitmapDataPtr Assets::load(const std::string& relativePath, const std::string& shownName) {
    auto cached = images_.find(relativePath);
    if (cached != images_.end()) {
        if (BitmapDataPtr picture = cached->second.picture.lock()) {
            keepRecent(relativePath, picture);
            return picture;
        }
    }
    auto packed = packedAt(relativePath);
    if (packed != packed_.end()) {
        BitmapDataPtr picture = packed->picture.unpack();
        packed_.splice(packed_.begin(), packed_, packed);
        images_[relativePath] = {picture, picture->version()};
        keepRecent(relativePath, picture);
        return picture;
    }
    std::optional<DecodeAhead::Decoded> ahead;
    for (auto it = ahead_.begin(); it != ahead_.end(); ++it) {
        if (!(ahead = (*it)->take(relativePath))) continue;
        if ((*it)->notTaken().empty()) ahead_.erase(it);  // its workers are done
        break;
    }
    const DecodeAhead::Decoded decoded = ahead ? std::move(*ahead) : decodeFile(relativePath);
    if (!decoded.found)
        throw AssetMissing(shownName + ": missing from the pack (" + relativePath + ")");
    if (!decoded.picture) throw AssetMissing(shownName + ": not a PNG: " + decoded.reason);
    images_[relativePath] = {decoded.picture, decoded.picture->version()};
    keepRecent(relativePath, decoded.picture);
    return decoded.picture;
}

namespace {

size_t bytesOf(const BitmapData& b) {
    return size_t(b.width()) * size_t(b.height()) * 4;
}

}  // namespace

void Assets::letGo(const BitmapDataPtr& picture) {
    auto it = std::find_if(recent_.begin(), recent_.end(),
                           [&](const Recent& r) { return r.picture == picture; });
    if (it == recent_.end()) return;
    recent_.erase(it);
    recentBytes_ -= bytesOf(*picture);
}

void Assets::keepRecent(const std::string& relativePath, const BitmapDataPtr& picture) {
    letGo(picture);
    if (bytesOf(*picture) > kRecentBytes) return;
    recent_.push_back({relativePath, picture});
    recentBytes_ += bytesOf(*picture);
    while (recentBytes_ > kRecentBytes) {
        Recent& oldest = recent_.front();
        recentBytes_ -= bytesOf(*oldest.picture);
        // Let go by all: kept packed. Art still shown is not packed while it is, nor art
        // drawn into since, which is the file's no longer.
        if (oldest.picture.use_count() == 1 &&
            oldest.picture->version() == images_[oldest.path].version)
            keepPacked(oldest.path, *oldest.picture);
        recent_.pop_front();
    }
}

std::list<Assets::Packed>::iterator Assets::packedAt(const std::string& relativePath) {
    return std::find_if(packed_.begin(), packed_.end(),
                        [&](const Packed& p) { return p.path == relativePath; });
}

void Assets::keepPacked(const std::string& relativePath, const BitmapData& picture) {
    if (packedAt(relativePath) != packed_.end()) return;
    PackedPicture made(picture);
    if (made.bytes() > kPackedBytes) return;
    packedBytes_ += made.bytes();
    packed_.push_front({relativePath, std::move(made)});
    while (packedBytes_ > kPackedBytes) {
        packedBytes_ -= packed_.back().picture.bytes();
        packed_.pop_back();
    }
}

ContainerPtr Assets::createTextStyle(const std::string& artName) {
    return styles_->create(deviceClass_, artName);
}

bool Assets::hasTextStyle(const std::string& artName) {
    return styles_->has(deviceClass_, artName);
}

std::string Assets::pathOf(const std::string& relativePath) const {
    return staysInPack(relativePath) ? packDir_ + "/" + relativePath : std::string();
}

std::optional<std::string> Assets::readFile(const std::string& relativePath) const {
    std::string path = pathOf(relativePath);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

void Assets::require(const std::vector<std::string>& imageNames,
                     const std::vector<std::string>& styleNames) {
    for (const std::string& name : imageNames)
        if (!hasImage(name))
            throw AssetMissing(deviceClass_ + "_" + name + ": missing from the pack (" +
                               artPath(deviceClass_ + "_" + name) + ")");
    for (const std::string& name : styleNames)
        if (!hasTextStyle(name))
            throw AssetMissing(deviceClass_ + "_" + name + ": text style missing from the pack");
}

namespace {

// The decoder's pixels of `kChannels` samples (grey, grey and alpha, RGB or RGBA) as the
// picture's premultiplied RGBA words; one loop for each count, so that the pictures without
// alpha (the full-screen ones) go through one without a test a pixel.
template <int kChannels>
void addChannels(const uint8_t* in, size_t pixels, uint32_t* out) {
    for (size_t i = 0; i < pixels; ++i, in += kChannels) {
        const uint32_t r = in[0], g = kChannels >= 3 ? in[1] : r, b = kChannels >= 3 ? in[2] : r;
        if constexpr (kChannels == 1 || kChannels == 3) {
            out[i] = 0xFF000000u | b << 16 | g << 8 | r;
        } else {
            const uint32_t a = in[kChannels - 1];
            // Most pixels of the art are opaque or empty; they need no arithmetic.
            if (a == 255)
                out[i] = 0xFF000000u | b << 16 | g << 8 | r;
            else if (a == 0)
                out[i] = 0;
            else
                out[i] = BitmapData::premultiply(a << 24 | r << 16 | g << 8 | b);
        }
    }
}

}  // namespace

BitmapDataPtr Assets::decodePng(const std::string& bytes, std::string* reason) {
    auto refuse = [reason](const std::string& why) {
        if (reason) *reason = why;
        return nullptr;
    };
    // stb names an unknown chunk by its type, which may start with a NUL byte.
    auto stbReason = [] {
        const char* why = stbi_failure_reason();
        return std::string(why && *why ? why : "not a PNG that can be read");
    };
    if (bytes.empty()) return refuse("empty file");
    std::string mended;
    if (!mendChunks(bytes, mended))
        return refuse("cut short: a chunk runs past the end of the file");
    const std::string& png = mended.empty() ? bytes : mended;
    auto data = reinterpret_cast<const stbi_uc*>(png.data());
    int length = png.size() > size_t(INT32_MAX) ? INT32_MAX : int(png.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return refuse(stbReason());
    if (width > kMaxSide || height > kMaxSide)
        return refuse(std::to_string(width) + "x" + std::to_string(height) + " is too large");
    // Decoded in the file's own channels: stb unfilters such rows a whole row at a time, but
    // pixel by pixel when it must also add channels (a third of the start-up, for the
    // full-screen pictures); the channels are added below instead.
    stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 0);
    if (!decoded) return refuse(stbReason());

    auto picture = std::make_shared<BitmapData>(width, height);
    const size_t pixels = size_t(width) * size_t(height);
    switch (channels) {
        case 1:
            addChannels<1>(decoded, pixels, picture->mutablePixels());
            break;
        case 2:
            addChannels<2>(decoded, pixels, picture->mutablePixels());
            break;
        case 3:
            addChannels<3>(decoded, pixels, picture->mutablePixels());
            break;
        default:
            addChannels<4>(decoded, pixels, picture->mutablePixels());
            break;
    }
    stbi_image_free(decoded);
    picture->markChanged();
    return picture;
}

}  // namespace rt
