/*
 * Pins down the JSON text written in three dialects and what the reader accepts, converts or
 * refuses. The records below cover many kinds of field, and the fixture registers them so that a
 * $type tag in a test text can be resolved. Some tests compare exact text, others write a value,
 * read it back and write it again, and the later ones feed input that must fail or work on untyped
 * trees.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/json/json_value.h"
#include "platform/json/record_registry.h"

namespace pelmix {
namespace {

// The gap before Spades makes its value, 5, differ from its position, 1, so mixing up the two
// would show.
enum class Suit { Hearts, Spades = 5 };
PELMIX_ENUM(Suit, "Suit", Hearts, Spades);

struct Card {
    Suit Colour = Suit::Hearts;
    Text Name;
};
PELMIX_RECORD(Card, "Deck.Card", Colour, Name);

struct Joker : Card {
    int Power = 2;
    int Secret = 0;
    int Points() const { return Power * 10; }
};
// Secret is not listed and must stay out of the text. Points has no storage: it is computed on
// writing, 2 * 10 = 20 for a default Joker.
PELMIX_DERIVED_RECORD(Joker, Card, "Joker", Power, Computed<&Joker::Points>("Points"));

struct Hand {
    // The default holds one card, so a test can tell whether a list that is read replaces it or is
    // appended to it.
    std::vector<Card> Cards = {Card{}};
    Text Owner = "nobody";
};
PELMIX_RECORD(Hand, "Hand", Cards, Owner);

struct Money {
    static constexpr std::string_view TypeName = "System.Decimal";
    std::string Digits = "0";
    std::string ToString() const { return Digits; }
    // Keeps the digits as text, so a number with more digits than a double can hold comes back
    // unchanged.
    static std::optional<Money> Parse(std::string_view text) { return Money{std::string(text)}; }
};

struct Everything {
    uint64_t Id = 0;
    uint8_t Small = 0;
    float Ratio = 0;
    double Exact = 0;
    Money Price;
    DateTime When;
    std::vector<bool> Flags;
    Array<int> Dice;
    std::set<Text> Seen;
    std::map<int, Text> Seats;
    std::optional<int64_t> Anchor;
    std::vector<Everything> Children;
    AnyRecord Payload;
    Subclass<Card> Top;
    std::vector<Suit> Trumps;
    bool Class = false;
};
// The two wrapped fields set their own keys: Trumps is written with enumerator names instead of
// numbers, and Class travels as "class", which C++ does not allow as a member name.
PELMIX_RECORD(Everything, "Everything", Id, Small, Ratio, Exact, Price, When, Flags, Dice, Seen, Seats, Anchor,
              Children, Payload, Top, ByName("Trumps", Trumps), Renamed("class", Class));

class JsonTest : public testing::Test {
protected:
    JsonTest() { _registry.Add<Card, Joker, Hand, Everything>(); }

    template <class T>
    T Read(std::string_view text, Dialect dialect = Dialect::App) {
        return ReadJson<T>(text, dialect, &_registry);
    }

    RecordRegistry _registry;
};

TEST_F(JsonTest, WritesEachDialect) {
    EXPECT_EQ(
        WriteJson(Hand(), Dialect::App),
        R"({"$type":"Hand, Assembly-Tindral","Cards":{"$type":"System.Collections.Generic.List`1[[Deck.Card, )"
        R"(Assembly-Tindral]], Core","$values":[{"$type":"Deck.Card, Assembly-Tindral","Colour":0,"Name":null}]},)"
        R"("Owner":"nobody"})");
    // Chat leaves out the null Name and tags with the name alone, without the module. Plain,
    // below, keeps nulls but writes no tags.
    EXPECT_EQ(WriteJson(Card(), Dialect::Chat), R"({"$type":"Deck.Card","Colour":0})");
    EXPECT_EQ(WriteJson(Hand(), Dialect::Plain), R"({"Cards":[{"Colour":0,"Name":null}],"Owner":"nobody"})");
    EXPECT_EQ(WriteJson(Joker(), Dialect::Plain), R"({"Colour":0,"Name":null,"Power":2,"Points":20})");
}

TEST_F(JsonTest, EveryKindOfFieldComesBackExactly) {
    // The values sit at the edges of their types: the largest uint64_t, the smallest int64_t, a
    // NaN, a negative map key, and Suit{9}, which has no enumerator and so travels as a number.
    const Everything sent{.Id = UINT64_MAX,
                          .Small = 255,
                          .Ratio = 0.1f,
                          .Exact = 3,
                          .Price = {"0.1234567890123456789012345678"},
                          .When = *DateTime::Parse("2025-03-20T18:30:05.0000001+03:30"),
                          .Flags = {true, false},
                          .Dice = {6, -1},
                          .Seen = {"a"},
                          .Seats = {{-1, "سارا"}},
                          .Anchor = INT64_MIN,
                          .Children = {{.Exact = NAN}},
                          .Payload = Hand(),
                          .Top = Joker(),
                          .Trumps = {Suit::Spades, Suit{9}},
                          .Class = true};
    // Plain is not in this loop: without tags the reader could not tell that Payload is a Hand or
    // Top a Joker.
    for (const Dialect dialect : {Dialect::App, Dialect::Chat}) {
        const std::string text = WriteJson(sent, dialect);
        const AnyRecord got = Read<AnyRecord>(text, dialect);
        // Compares texts and not records, since Everything has no operator== and the NaN inside
        // would not equal itself anyway.
        EXPECT_EQ(WriteJson(got, dialect), text);
        EXPECT_TRUE(got.As<Everything>()->Payload.Is<Hand>());
        EXPECT_TRUE(got.As<Everything>()->Top.Is<Joker>());
    }
    const std::string text = WriteJson(sent, Dialect::App);
    // Reading back alone would not notice a change of format that reader and writer share, so
    // these parts fix the spelling. The 3.0 keeps a whole double apart from an integer, and 0.1 is
    // the short form of the float, not its longer expansion as a double.
    for (const char* part :
         {R"("Id":18446744073709551615,)", R"("Ratio":0.1,"Exact":3.0,"Price":0.1234567890123456789012345678,)",
          "05.0000001+03:30", R"("Exact":"NaN")", "System.Int32[], Core", R"(["Spades",9])", R"("class":true)",
          R"(Dictionary`2[[System.Int32, Core],[System.String, Core]], Core","-1":"سارا")"}) {
        EXPECT_NE(text.find(part), text.npos) << part << " in " << text;
    }
}

TEST_F(JsonTest, EscapesOnlyWhatItMust) {
    const std::string text = "\"\\\n\x01\u0085\u2028 می\u200cشود °/";
    // The control characters and U+2028 are escaped, while Persian letters, the zero-width
    // non-joiner and the slash stay as they are.
    EXPECT_EQ(WriteJson(text, Dialect::Plain), "\"\\\"\\\\\\n\\u0001\\u0085\\u2028 می\u200cشود °/\"");
    EXPECT_EQ(Read<std::string>(WriteJson(text, Dialect::Plain)), text);
    // A leading byte order mark is skipped, and the byte FF, which is never valid in UTF-8,
    // becomes U+FFFD.
    EXPECT_EQ(Read<std::string>("\xEF\xBB\xBF\"a\xFF\""), "a\uFFFD");
}

TEST_F(JsonTest, ReadsLeniently) {
    // Covers several allowances at once: the unknown member is skipped with its nested content,
    // keys match in any case, a null element still yields a Card, the number 7 becomes text, and
    // Colour is taken by name although it is written as a number.
    const Hand hand = Read<Hand>(R"( { "unknown" : [{"a":1}], "cards" : [null, {"NAME": 7, "Colour": "Spades"}] } )");
    ASSERT_EQ(hand.Cards.size(), 2u) << "a list that is read replaces the default";
    EXPECT_EQ(hand.Cards[1].Name, "7");
    EXPECT_EQ(hand.Cards[1].Colour, Suit::Spades);
    EXPECT_EQ(hand.Owner, "nobody");

    const char* nulls = R"({"Cards":null,"Owner":null})";
    EXPECT_TRUE(Read<Hand>(nulls).Owner.IsNull());
    EXPECT_TRUE(Read<Hand>(nulls).Cards.empty());
    // In Chat a null leaves the default in place, which fits a dialect that omits nulls on
    // writing. In App the same null overwrites it.
    EXPECT_EQ(Read<Hand>(nulls, Dialect::Chat).Owner, "nobody");
}

TEST_F(JsonTest, UntypedMembersTakePlainValues) {
    EXPECT_FALSE(Read<AnyRecord>("null"));
    EXPECT_EQ(*Read<AnyRecord>("7").As<int64_t>(), 7);
    EXPECT_EQ(*Read<AnyRecord>("7.5").As<double>(), 7.5);
    // A date without a time stays text. The next line shows that a full timestamp becomes a
    // DateTime.
    EXPECT_EQ(*Read<AnyRecord>(R"("2025-03-20")").As<Text>(), "2025-03-20");
    EXPECT_TRUE(Read<AnyRecord>(R"("2025-03-20T00:00:00Z")").Is<DateTime>());
    EXPECT_EQ((*Read<AnyRecord>(R"({"a":[1,"x"]})").As<JsonValue>())["a"].At(1).AsString(), "x");
}

TEST_F(JsonTest, RefusesWhatDoesNotFit) {
    std::string deep, swollen = R"({"Children":[{})";
    // Each round wraps the text in one more object and list, 40 of each in the end. The JSON is
    // well formed, so it has to be refused for its depth.
    for (int i = 0; i < 40; ++i) deep = R"({"Children":[)" + deep + "]}";
    // Gives 100,001 empty children in about 300 kB of valid text. Each would become a whole
    // Everything, far larger than the three characters that ask for it.
    for (int i = 0; i < 100'000; ++i) swollen += ",{}";
    // The groups are broken syntax, values that do not fit their field, and tags that name the
    // wrong type. Hand is registered, yet it is refused as the root, which must be an Everything,
    // and as Top, which must derive from Card.
    const std::string texts[] = {"",
                                 "{",
                                 "{} {}",
                                 "{},{}",
                                 "{}]",
                                 "{}] [{}",
                                 "[]",
                                 "nul",
                                 R"({"Small":256})",
                                 R"({"Id":-1})",
                                 R"({"Small":1.5})",
                                 R"({"Small":{}})",
                                 R"({"When":"2025-02-30"})",
                                 R"({"Seats":{"x":"y"}})",
                                 R"({"$type":"Hand, Assembly-Tindral"})",
                                 R"({"$type":"Everything, Other"})",
                                 R"({"Payload":{"$type":"System.IO.File, Core"}})",
                                 R"({"Top":{"$type":"Hand"}})",
                                 R"({"Flags":{"$type":"System.Collections.Generic.Dictionary`2"}})",
                                 deep,
                                 swollen + "]}"};
    // Only the first 80 characters label a failure, as one of the texts is huge.
    for (const std::string& text : texts) EXPECT_THROW(Read<Everything>(text), JsonError) << text.substr(0, 80);
}

TEST_F(JsonTest, TreesKeepTheirOrderAndCanBeIndented) {
    // The quote, comma and brace inside the string must not be taken for structure, and the last
    // number fits uint64_t but not int64_t.
    const std::string text = R"({"t":"a,\"{","n":[1,-2.5,18446744073709551615],"e":{},"z":null})";
    EXPECT_EQ(JsonValue::Parse(text).ToString(), text);
    EXPECT_EQ(IndentJson(R"({"a":[1,"[,"],"e":[]})"), "{\n  \"a\": [\n    1,\n    \"[,\"\n  ],\n  \"e\": []\n}");
}

}  // namespace
}  // namespace pelmix
