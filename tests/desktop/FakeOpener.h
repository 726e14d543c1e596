// A stand-in for the system's opener, first on PATH for the test's life: a shell script in a
// temp folder that writes its argument count and then each argument on a line of its own
// (whole, by a rename, so a reader never sees half), and counts its runs in "calls".
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "runtime/backend/sdl/Opener.h"

class FakeOpener {
  public:
    explicit FakeOpener(const std::string& name) {
        dir_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        record_ = dir_ / "record";
        std::string d = dir_.string();
        std::ofstream(dir_ / rt::Opener::kProgram)
            << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > "
            << d << "/partial.$$ && mv " << d << "/partial.$$ " << record_.string() << "\necho >> "
            << d << "/calls\n";
        std::filesystem::permissions(dir_ / rt::Opener::kProgram,
                                     std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeOpener() {
        setenv("PATH", oldPath_.c_str(), 1);
        // The stand-in may still be writing its call count after its record appeared: a file
        // made during the removal leaves the folder not empty, so try again for a while.
        std::error_code error;
        for (int tries = 0; tries < 200; ++tries) {
            std::filesystem::remove_all(dir_, error);
            if (!error) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // Forgets the last record, so the next `recorded` waits for a new run.
    void clear() { std::filesystem::remove(record_); }
    // What the opener recorded, once it has run (empty after the deadline).
    std::string recorded(double seconds = 10) const {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!std::filesystem::exists(record_) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // How many times the opener has run to its end.
    int calls() const {
        std::ifstream in(dir_ / "calls");
        std::string line;
        int n = 0;
        while (std::getline(in, line)) ++n;
        return n;
    }

  private:
    std::filesystem::path dir_, record_;
    std::string oldPath_;
};
