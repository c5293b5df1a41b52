/*
 * Pins down the observable results of the text, encryption, picture and byte helpers by calling
 * them directly with small inputs. Most cases are round trips or edge inputs: empty text, a wrong
 * password, a missing file, a chunk size of zero.
 */
#include "client/tools/tarnel/tarnel.h"

#include <gmock/gmock.h>

#include <sstream>

#include "platform/files/files.h"
#include "platform/gzip/gzip.h"

namespace pelmix::Tarnel {
namespace {

using testing::ElementsAre;

TEST(Tarnel, AbbreviatesNumbers) {
    // At most two decimals are kept and trailing zeros go. 1.125 lies exactly between two results
    // and becomes 1.12, while 2.345678 becomes 2.35. Negative numbers stay unabbreviated.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},        {-5000, "-5000"},     {999, "999"},        {1000, "1K"},           {1500, "1.5K"},
        {1125, "1.12K"}, {2'345'678, "2.35M"}, {10'000'000, "10M"}, {INT64_MAX, "9223.37Q"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(textTool::numberFormat(number), text);
}

TEST(Tarnel, DecryptsOnlyWithTheRightPassword) {
    using namespace AEScrypto;
    // Empty text still fills one 16-byte AES block with padding, and 16 bytes take 24 base64
    // characters.
    EXPECT_EQ(EncryptText("", "open")->size(), 24u);
    const std::string secret = EncryptText("سلام", "open").value();
    EXPECT_EQ(DecryptText(secret, "open"), "سلام");
    // A wrong password may give nothing or garbage; either passes here.
    EXPECT_NE(DecryptText(secret, "shut"), "سلام");
    EXPECT_EQ(DecryptText("not base64!", "open"), std::nullopt);
}

TEST(Tarnel, PacksAPictureIntoText) {
    TemporaryFolder folder;
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save((folder / "red.png").c_str());

    const std::string text = imageConverter::Serialize(folder / "red.png", {256.9, 128}).value();
    EXPECT_TRUE(text.starts_with(R"({"w":256,"h":128,"bytes":[137,80,)"));
    // The picture comes back as 3 by 2 although the text says 256 by 128, so the size comes from
    // the image bytes.
    EXPECT_EQ(imageConverter::DeSerialize(text), picture);
    EXPECT_EQ(imageConverter::Serialize(folder / "missing", {}), std::nullopt);
    EXPECT_TRUE(imageConverter::DeSerialize(" ").isNull());
}

TEST(Tarnel, CompressesCopiesSplitsAndMerges) {
    EXPECT_EQ(zipper::DecompressByteToString(zipper::CompressStringToByte("")), "");
    EXPECT_THROW(zipper::DecompressByteToString("damaged"), GzipError);

    std::istringstream source(std::string(5000, 'x'));
    std::ostringstream copy;
    zipper::CopyTo(source, copy);
    EXPECT_EQ(copy.str(), source.str());

    using namespace byteTools;
    // A negative size counts by its magnitude, and the last piece may be shorter. Zero means one
    // undivided piece, but empty input gives no piece at all.
    EXPECT_THAT(BufferSplit("abcde", -2), ElementsAre("ab", "cd", "e"));
    EXPECT_THAT(BufferSplit("abcde", 0), ElementsAre("abcde"));
    EXPECT_THAT(BufferSplit("", 0), ElementsAre());
    EXPECT_EQ(MergeTowToOne(BufferSplit("abcde", 2)), "abcde");
}

}  // namespace
}  // namespace pelmix::Tarnel
