/*
 * Checks TextList, an ordered list of texts that allows duplicates, against std::vector and
 * through JSON. Entries copies the list's views into strings, so that a comparison does not depend
 * on the list's storage.
 */
#include "server/store/memory/text_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/json/json.h"

namespace pelmix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Entries(const TextList& list) {
    return {list.begin(), list.end()};
}

// Random adds and removals, with copies and moves between them, against a plain list of the same texts.
TEST(TextList, HoldsWhatAPlainListHolds) {
    // The fixed seed makes each run take the same steps, so a failure can be repeated by its step
    // number.
    std::mt19937 random(7);
    // With six texts over 4000 steps, repeats come up constantly. Among them are the empty text
    // and one of 300 characters, whose length does not fit in a byte.
    const std::vector<std::string> texts = {"", "a", "123456789", "quickstart", std::string(300, 'x'), "plain"};
    TextList list;
    std::vector<std::string> expected;
    for (int step = 0; step < 4000; ++step) {
        const std::string& text = texts[random() % texts.size()];
        switch (random() % 6) {
            case 0:
            case 1:
                list.Add(text);
                expected.push_back(text);
                break;
            case 2: {
                const auto found = std::ranges::find(expected, text);
                EXPECT_EQ(list.RemoveFirst(text), found != expected.end());
                if (found != expected.end()) expected.erase(found);
                break;
            }
            case 3:
                list.RemoveAll(text);
                std::erase(expected, text);
                break;
            case 4: {
                TextList copy = list;
                list = std::move(copy);
                break;
            }
            case 5:
                if (random() % 8 == 0) list.ShrinkToFit();
                list.AddOnce(text);
                if (std::ranges::find(expected, text) == expected.end()) expected.push_back(text);
                break;
        }
        ASSERT_EQ(Entries(list), expected) << "at step " << step;
        ASSERT_EQ(list.size(), expected.size());
        ASSERT_EQ(list.empty(), expected.empty());
    }
}

TEST(TextList, AddsAnEntryOfItsOwnWhileItGrows) {
    TextList list = {"first"};
    list.ShrinkToFit();
    // The argument views the list's own storage, which Add may have to replace to make room; the
    // text must be copied before the old storage goes. One entry and six adds give 7.
    for (int times = 0; times < 6; ++times) list.Add(*list.begin());
    EXPECT_EQ(list.size(), 7u);
    EXPECT_TRUE(std::ranges::all_of(list, [](std::string_view entry) { return entry == "first"; }));
}

TEST(TextList, DropsTheNulsOfAnEntry) {
    TextList list;
    list.Add(std::string_view("ab\0c", 4));
    list.Add("d");
    EXPECT_THAT(Entries(list), ElementsAre("abc", "d"));
    EXPECT_TRUE(list.Contains("abc"));
    // Add strips the NUL, but the search text is compared as given, so the unstripped form matches
    // nothing.
    EXPECT_FALSE(list.RemoveFirst(std::string_view("ab\0c", 4)));
}

TEST(TextList, ReadsAndWritesAsAListOfTexts) {
    const TextList list = {"shooter", "", "سلام"};
    const std::string json = WriteJson(list, Dialect::Plain);
    EXPECT_EQ(json, R"(["shooter","","سلام"])");
    EXPECT_THAT(Entries(ReadJson<TextList>(json, Dialect::Plain)), ElementsAre("shooter", "", "سلام"));
    EXPECT_THAT(Entries(ReadJson<TextList>("[]", Dialect::Plain)), IsEmpty());
}

}  // namespace
}  // namespace pelmix
