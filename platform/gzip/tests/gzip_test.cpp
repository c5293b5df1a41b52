#include "platform/gzip/gzip.h"

#include <gtest/gtest.h>

namespace pelmix {
namespace {

TEST(Gzip, ReadsWhatItWritesAndWhatOthersWrite) {
    for (const std::string& bytes : {std::string(), std::string("سلام"), std::string(5'000'000, 'x')}) {
        EXPECT_TRUE(GzipDecompress(GzipCompress(bytes)) == bytes);
    }
    using namespace std::string_view_literals;
    EXPECT_EQ(GzipDecompress("\x1f\x8b\x08\0\0\0\0\0\0\x03\xcb\xc8\x04\0\xac\x2a\x93\xd8\x02\0\0\0"sv), "hi");
}

TEST(Gzip, RefusesDamageAndAnythingAboveTheLimit) {
    const std::string member = GzipCompress(std::string(1000, 'x'));
    const auto changed = [&](size_t fromEnd, char value) {
        std::string copy = member;
        copy[copy.size() - fromEnd] = value;
        return copy;
    };
    EXPECT_EQ(GzipDecompress(member, 1000).size(), 1000);
    EXPECT_THROW(GzipDecompress(member, 999), GzipError);
    EXPECT_THROW(GzipDecompress(changed(3, 0), 999), GzipError);  // Claims to be small.
    EXPECT_THROW(GzipDecompress(changed(8, 0)), GzipError);       // The checksum.
    EXPECT_THROW(GzipDecompress(member.substr(0, member.size() - 1)), GzipError);
    EXPECT_THROW(GzipDecompress("no"), GzipError);
}

}  // namespace
}  // namespace pelmix
