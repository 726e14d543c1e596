// Lookup of packaged files by name under the pack folder: images by the art naming rule
// (device class, "_", art name: "tablet_windowSettings" is art/tablet_windowSettings.png),
// text styles (styles/<device class>.json), and plain files by relative path
// ("import_runtime/image/icon.png"). An image is decoded once and shared while anything holds
// it; the most recently asked-for ones stay within a byte budget besides. One that leaves them
// with nothing else holding it is kept packed in runs (PackedPicture), within a budget of its
// own, the least recently asked-for let go first: art that comes back, as a colouring's legend
// and faces do, is unpacked instead of decoded again. Any other is decoded again when next
// asked for, so art nothing shows costs little memory.
// Asking for a name that is not packaged is a build fault: it throws AssetMissing naming
// it, which stops the program at start-up. Paths that would leave the pack folder (absolute,
// or with "..") are never looked up: they count as absent.
#pragma once

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/assets/DecodeAhead.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Container.h"
#include "runtime/display/PackedPicture.h"

namespace rt {

struct AssetMissing : std::runtime_error {
    explicit AssetMissing(const std::string& what) : std::runtime_error(what) {}
};

class TextStyles;

class Assets {
  public:
    // What the recently asked-for images may take besides those in use.
    static constexpr size_t kRecentBytes = size_t(8) << 20;
    // What the packed images let go may take.
    static constexpr size_t kPackedBytes = size_t(3) << 20;

    explicit Assets(std::string packDir, std::string deviceClass = "tablet");
    ~Assets();

    // The process-wide pack (set by the program's main; the system's widgets use it).
    static Assets& current();
    static bool hasCurrent();
    static void setCurrent(Assets* assets);

    const std::string& packDir() const { return packDir_; }
    const std::string& deviceClass() const { return deviceClass_; }
    void setDeviceClass(const std::string& deviceClass);

    // An image by art name (the device prefix is added here); throws AssetMissing naming
    // "<deviceClass>_<artName>" when it is not packaged or not a PNG.
    BitmapDataPtr image(const std::string& artName);
    bool hasImage(const std::string& artName) const;
    // A PNG by path relative to the pack folder.
    BitmapDataPtr imageAt(const std::string& relativePath);
    // Starts decoding these images (art names, as image() takes them) on worker threads, in the
    // order given, so that image() finds them decoded. One not asked for is held until the
    // device class changes or the pack goes: name only what the program is about to show.
    void decodeAhead(const std::vector<std::string>& artNames);
    // The pack files decodeAhead was given that image() has not taken yet.
    std::vector<std::string> aheadNotTaken() const;
    // Takes a picture out of the recently asked-for ones, for a caller that made a copy of
    // its own to show instead: the picture then goes as soon as nothing else holds it.
    void letGo(const BitmapDataPtr& picture);

    // A new text-style item by art name: a container holding the styled text field
    // "labelMain" and, where the style has one, "labelIndent".
    ContainerPtr createTextStyle(const std::string& artName);
    bool hasTextStyle(const std::string& artName);

    // A packaged file's full path ("" outside the pack), and its bytes (nullopt when absent,
    // unreadable or outside the pack).
    std::string pathOf(const std::string& relativePath) const;
    std::optional<std::string> readFile(const std::string& relativePath) const;

    // Checks at start-up that every listed name is packaged; throws AssetMissing naming
    // the first that is not.
    void require(const std::vector<std::string>& imageNames,
                 const std::vector<std::string>& styleNames);

    // Decodes a PNG file into a premultiplied picture; nullptr with a reason when it cannot.
    static BitmapDataPtr decodePng(const std::string& bytes, std::string* reason = nullptr);

  private:
    BitmapDataPtr load(const std::string& relativePath, const std::string& shownName);
    // Reads and decodes a pack file; safe on any thread.
    DecodeAhead::Decoded decodeFile(const std::string& relativePath) const;
    void keepRecent(const std::string& relativePath, const BitmapDataPtr& picture);
    void keepPacked(const std::string& relativePath, const BitmapData& picture);
    void forgetAll();

    std::string packDir_;
    std::string deviceClass_;
    struct Loaded {
        std::weak_ptr<BitmapData> picture;
        uint64_t version;  // as decoded or unpacked: a picture changed since is not packed
    };
    std::map<std::string, Loaded> images_;
    struct Recent {
        std::string path;
        BitmapDataPtr picture;
    };
    std::deque<Recent> recent_;  // oldest first
    size_t recentBytes_ = 0;
    struct Packed {
        std::string path;
        PackedPicture picture;
    };
    std::list<Packed> packed_;  // the most recently asked-for first
    size_t packedBytes_ = 0;
    std::list<Packed>::iterator packedAt(const std::string& relativePath);
    std::unique_ptr<TextStyles> styles_;
    // Last: its workers read the pack through this object, so they stop before it goes.
    std::vector<std::unique_ptr<DecodeAhead>> ahead_;
};

}  // namespace rt
