#include "runtime/assets/PackFolder.h"

#include <filesystem>

namespace rt {

std::vector<std::string> PackFolder::candidates(const std::string& executable,
                                                const std::string& dataFromBin,
                                                const std::string& installed,
                                                const std::string& buildTree) {
    std::vector<std::string> out;
    if (!executable.empty()) {
        auto bin = std::filesystem::path(executable).parent_path();
        out.push_back((bin / "pack").lexically_normal().string());
        if (!dataFromBin.empty()) out.push_back((bin / dataFromBin).lexically_normal().string());
    }
    if (!installed.empty()) out.push_back(installed);
    if (!buildTree.empty()) out.push_back(buildTree);
    return out;
}

std::string PackFolder::first(const std::vector<std::string>& candidates) {
    std::error_code ec;
    for (const std::string& dir : candidates)
        if (std::filesystem::is_regular_file(dir + "/package.json", ec)) return dir;
    return candidates.empty() ? std::string("pack") : candidates.back();
}

std::string PackFolder::executable(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
    return argv0 ? argv0 : "";
}

}  // namespace rt
