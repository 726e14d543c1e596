#include <gtest/gtest.h>

#include "runtime/identity/Sha256.h"

using rt::Sha256;

// Published test vectors, and lengths on both sides of the padding's block boundary.
TEST(Sha256, MatchesKnownDigests) {
    struct Case {
        std::string in, want;
    };
    for (const Case& c : {
             Case{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
             Case{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
             Case{std::string(55, 'x'),
                  "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
             Case{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                  "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
             Case{std::string(64, 'x'),
                  "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
             Case{std::string(1000000, 'a'),
                  "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
         }) {
        EXPECT_EQ(Sha256::hex(c.in), c.want) << "length " << c.in.size();
    }
}
