#include "runtime/identity/InstallationIdentifier.h"

#include <random>

#include "runtime/diagnostics/Log.h"
#include "runtime/event/Loop.h"
#include "runtime/identity/Sha256.h"
#include "runtime/store/LocalStore.h"

namespace rt {

std::string InstallationIdentifier::makeUuid() {
    std::random_device entropy;
    uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
        uint32_t r = entropy();
        for (int j = 0; j < 4; ++j) b[i + j] = uint8_t(r >> (8 * j));
    }
    b[6] = uint8_t((b[6] & 0x0F) | 0x40);  // version 4: random
    b[8] = uint8_t((b[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[b[i] >> 4];
        out += kHex[b[i] & 15];
    }
    return out;
}

bool InstallationIdentifier::isUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return text[14] == '4' &&
           (text[19] == '8' || text[19] == '9' || text[19] == 'a' || text[19] == 'b');
}

const std::string& InstallationIdentifier::uuid() {
    if (!uuid_.empty()) return uuid_;
    auto store = LocalStore::open(kStoreName);
    StoreValue stored = store->get(kKey);
    if (isUuid(stored.text())) {
        uuid_ = stored.text();
        return uuid_;
    }
    if (!stored.isNull())
        Log::line("device id: the stored identifier is malformed; a new one replaces it");
    uuid_ = makeUuid();
    store->set(kKey, uuid_);
    // Should the folder be unwritable, the identifier still holds for this run (the store logs
    // why).
    store->save();
    return uuid_;
}

void InstallationIdentifier::answerLater(Answer answer, std::string id) {
    Loop& loop = Loop::current();
    loop.schedule(loop.nextFrameAt(), [answer = std::move(answer), id = std::move(id)] {
        if (answer) answer(id);
    });
}

void InstallationIdentifier::requestSaltedId(const std::string& salt, Answer answer) {
    answerLater(std::move(answer), Sha256::hex(salt + uuid()));
}

void InstallationIdentifier::requestVendorId(Answer answer) {
    answerLater(std::move(answer), uuid());
}

}  // namespace rt
