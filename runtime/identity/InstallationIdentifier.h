// The device identifier of every backend here: a random UUID (version 4) made on first use
// and kept in the store "DeviceIdentity" in the data folder, so it stays the same from run to
// run until the folder is wiped. The vendor identifier is the UUID itself; the salted one is
// the SHA-256 of the salt followed by the UUID, in hexadecimal, so the salt never leaves.
// Answers arrive at the next frame of the current loop.
#pragma once

#include <string>

#include "runtime/platform/DeviceIdentifier.h"

namespace rt {

class InstallationIdentifier : public DeviceIdentifier {
  public:
    static constexpr const char* kStoreName = "DeviceIdentity";
    static constexpr const char* kKey = "uuid";

    bool isOnDevice() const override { return true; }
    void requestSaltedId(const std::string& salt, Answer answer) override;
    void requestVendorId(Answer answer) override;

    // The installation's UUID, read or made (and stored) on first use.
    const std::string& uuid();

    static std::string makeUuid();
    static bool isUuid(const std::string& text);

  private:
    static void answerLater(Answer answer, std::string id);

    std::string uuid_;
};

}  // namespace rt
