#include "runtime/assets/DecodeAhead.h"

#include <algorithm>
#include <system_error>

namespace rt {

unsigned DecodeAhead::threadsFor(unsigned cores, size_t files) {
    // One core stays with the event thread, which goes on with the start-up meanwhile.
    const unsigned spare = cores > 1 ? cores - 1 : 0;
    return unsigned(std::min<size_t>({kMaxThreads, spare, files}));
}

DecodeAhead::DecodeAhead(std::vector<std::string> paths, Decode decode)
    : decode_(std::move(decode)) {
    for (std::string& path : paths) {
        jobs_.push_back(std::make_unique<Job>());
        jobs_.back()->path = std::move(path);
        jobs_.back()->result = jobs_.back()->done.get_future();
    }
#ifdef __EMSCRIPTEN__
    const unsigned cores = 1;  // the browser build has no threads: each is decoded when asked for
#else
    const unsigned cores = std::thread::hardware_concurrency();
#endif
    const unsigned threads = threadsFor(cores, jobs_.size());
    try {
        for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // No more threads to be had: the workers that started, or take(), decode the rest.
    }
}

DecodeAhead::~DecodeAhead() {
    stop_ = true;
    for (std::thread& thread : threads_) thread.join();
}

void DecodeAhead::work() {
    for (const auto& job : jobs_) {
        if (stop_) return;
        if (job->claimed.exchange(true)) continue;
        try {
            job->done.set_value(decode_(job->path));
        } catch (...) {
            job->done.set_exception(std::current_exception());
        }
    }
}

std::optional<DecodeAhead::Decoded> DecodeAhead::take(const std::string& path) {
    auto it = std::find_if(jobs_.begin(), jobs_.end(),
                           [&](const auto& job) { return !job->taken && job->path == path; });
    if (it == jobs_.end()) return std::nullopt;
    Job& job = **it;
    job.taken = true;
    if (!job.claimed.exchange(true)) return decode_(path);
    return job.result.get();  // a worker's failure is thrown here, as if it had failed here
}

std::vector<std::string> DecodeAhead::notTaken() const {
    std::vector<std::string> paths;
    for (const auto& job : jobs_)
        if (!job->taken) paths.push_back(job->path);
    return paths;
}

}  // namespace rt
