// Pictures decoded ahead of need: a list of pack files read and decoded, in the order given, on
// a worker thread of its own, so that the one event thread finds them done. Asked for one,
// it hands over the finished picture, waits for one under way, or decodes one not yet begun on
// the asking thread, so asking never waits behind the rest of the list. Only the decoding runs
// on the workers; what is handed over is used on the asking thread alone.
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/display/BitmapData.h"

namespace rt {

class DecodeAhead {
  public:
    // What reading and decoding one file gave: no bytes when it is not in the pack, and no
    // picture with the decoder's reason when its bytes are not a PNG that can be read.
    struct Decoded {
        bool found = false;
        BitmapDataPtr picture;
        std::string reason;
    };
    using Decode = std::function<Decoded(const std::string& path)>;

    // At most this many workers, and never all of the processor's cores. One: decoders side
    // by side mostly wait on each other's fresh memory, and each holds its own working copies
    // (measured on the desktop start-up, two or three were slower and took more memory).
    static constexpr unsigned kMaxThreads = 1;
    static unsigned threadsFor(unsigned cores, size_t files);

    // `decode` must be safe to call on several threads at once.
    DecodeAhead(std::vector<std::string> paths, Decode decode);
    // Waits for the decodings under way; those not begun are dropped.
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // The decoding of `path`, once: nullopt when it is not on the list or was taken before.
    std::optional<Decoded> take(const std::string& path);
    // The paths on the list not taken yet.
    std::vector<std::string> notTaken() const;

  private:
    struct Job {
        std::string path;
        std::atomic<bool> claimed{false};  // by a worker or by take(), whichever comes first
        std::promise<Decoded> done;
        std::future<Decoded> result;  // of `done`, made before the workers start
        bool taken = false;
    };
    void work();

    Decode decode_;
    std::vector<std::unique_ptr<Job>> jobs_;
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

}  // namespace rt
