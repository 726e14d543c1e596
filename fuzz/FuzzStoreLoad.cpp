// Any bytes as a store file: opening must never crash and either load the store or move the
// file aside whole. A store that loads must also save and load back to the same values.
// Each input's files are removed after it (libFuzzer exits without running atexit handlers),
// so only an empty temp folder stays behind.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/store/LocalStore.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "FuzzStoreLoad: %s\n", what);
    std::abort();
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

const fs::path& dataDir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "pt-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) broken("cannot make a temp folder");
        return fs::path(pattern);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = dataDir();
    rt::LocalStore::setDataDirectory(dir.string());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = dir / "Fuzz.json", aside = dir / "Fuzz.json.unreadable-1";
    std::ofstream(file, std::ios::binary) << bytes;

    auto store = rt::LocalStore::open("Fuzz");
    if (fs::exists(file)) {
        if (fs::exists(aside)) broken("loaded and also moved aside");
        if (!store->save()) broken("a store that loaded cannot be saved");
        if (rt::LocalStore::open("Fuzz")->values() != store->values())
            broken("saved and loaded back, the values differ");
        fs::remove(file);
    } else {
        if (!store->values().empty()) broken("moved aside but not empty");
        if (readBytes(aside) != bytes) broken("the file moved aside is not whole");
        fs::remove(aside);
    }
    return 0;
}
