// The device-identifier extension: a stable identifier of this installation, in the Android
// form (mixed with a salt) or the iOS form (the vendor identifier). The answer always comes
// later, through the callback, on the event thread; never from within the request.
#pragma once

#include <functional>
#include <string>

namespace rt {

class DeviceIdentifier {
  public:
    using Answer = std::function<void(const std::string& id)>;

    virtual ~DeviceIdentifier() = default;

    // Whether there is a device to identify (false where the extension has nothing to read).
    virtual bool isOnDevice() const = 0;
    virtual void requestSaltedId(const std::string& salt, Answer answer) = 0;
    virtual void requestVendorId(Answer answer) = 0;
};

}  // namespace rt
