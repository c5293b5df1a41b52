// Guns, bombs, duels and decisions: the abilities that act by day or on arrival.
#include "games/mafia/server/abilities/decisions.h"
#include "games/mafia/server/abilities/duels.h"
#include "games/mafia/server/testing/table.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

// In a town of ten these are the last two seats, ordinary citizens as long as a case names at most
// seven roles besides the Godfather.
constexpr const char* Ali = "p9";
constexpr const char* Sara = "p8";
constexpr Code RealShot = Code::KillPlayerWithRealRiflemanShot;
constexpr Code FakeShot = Code::KillPlayerWithFakeRiflemanShot;

// Long enough for a duel and a testament, too short for the day to end.
constexpr Duration Aftermath = 2min;

// `Dead` lists everyone dead at the end, in any order, those killed during the night included.
struct DayCase {
    const char* Name;
    std::vector<Rolls> Roles;
    std::vector<Deed> AtNight;
    std::vector<Deed> ByDay;
    std::vector<Who> Dead;
};

// Each case gets a table of its own, so no gun, bomb or death carries over. The night is resolved
// before the first deed by day, since that is when guns and bombs have reached their holders.
void ExpectOutcomes(const std::vector<DayCase>& cases) {
    for (const DayCase& day : cases) {
        SCOPED_TRACE(day.Name);
        Table table(TownWith(day.Roles));
        table.PlayNight(day.AtNight);
        table.StartTalk();
        for (const Deed& deed : day.ByDay) table.Send(deed);
        table.Loop.Advance(Aftermath);
        EXPECT_THAT(table.Dead(), UnorderedElementsAreArray(table.Ids(day.Dead)));
    }
}

// clang-format off
TEST(Guns, OnlyARealOneKills) {
    const Deed real{Rifleman, Code::Rifleman2_Real, {Ali}};
    const Deed fake{Rifleman, Code::Rifleman2_Fake, {Ali}};
    const Deed spoil{Magician, Code::MagicianTarget, {Ali}};
    const Deed fire{Ali, RealShot, {Sara}};
    // A shot works only if its kind matches a gun the shooter holds, and firing the blank leaves
    // the real gun in hand. The magician acts once after the rifleman and once before, as the
    // order must not matter. A sabotaged gun kills Ali, who fires it, instead of Sara.
    ExpectOutcomes({
        {"a real gun", {Rifleman}, {real}, {fire}, {Sara}},
        {"a fake one", {Rifleman}, {fake}, {{Ali, FakeShot, {Sara}}}, {}},
        {"a fake one fired as real", {Rifleman}, {fake}, {fire}, {}},
        {"the blank leaves the real one", {Rifleman}, {fake, real}, {{Ali, FakeShot, {Sara}}, fire}, {Sara}},
        {"no gun", {Rifleman}, {real}, {{Sara, RealShot, {Ali}}}, {}},
        {"spoilt before it was given", {Rifleman, Magician}, {real, spoil}, {fire}, {}},
        {"spoilt after", {Rifleman, Magician}, {spoil, real}, {fire}, {}},
        {"sabotaged", {Rifleman, Kharabkar}, {real, {Kharabkar, Code::KharabKarTarget, {Ali}}}, {fire}, {Ali}},
        {"at a prisoner", {Rifleman, Prisoner}, {real, {Prisoner, Code::SendToPrison, {Sara}}}, {fire}, {}},
    });
}

TEST(Bombs, TakeWhoeverGetsThemWrong) {
    // The second target is the code that defuses the bomb.
    const Deed plant{Bomber, Code::BomberTarget, {Ali, "3"}};
    // The number is the pass at which the bomb goes off.
    const Deed twoPasses{Anarchist, Code::AnashistTarget, {Ali}, 2};
    // A wrong code after the right one must do nothing. Whoever enters a wrong one dies, so the
    // Mohafez falls in Ali's place. Keeping the bomb counts as a pass: Ali to Ali is the first,
    // Ali to Sara the second, and it takes Sara.
    ExpectOutcomes({
        {"the right code", {Bomber}, {plant}, {{Ali, Code::DeActiveBomb, {"3"}}, {Ali, Code::DeActiveBomb, {"1"}}}, {}},
        {"a wrong one", {Bomber}, {plant}, {{Ali, Code::DeActiveBomb, {"1"}}}, {Ali}},
        {"the Mohafez errs", {Bomber, Mohafez}, {plant}, {{Mohafez, Code::DeActiveBomb, {"1"}}}, {Mohafez}},
        {"the anarchist's, passed once", {Anarchist}, {twoPasses}, {{Ali, Code::BombAnaChange, {Sara}}}, {}},
        {"and twice", {Anarchist}, {twoPasses},
            {{Ali, Code::BombAnaChange, {Sara}}, {Sara, Code::BombAnaChange, {"p7"}}}, {"p7"}},
        {"does not vanish when kept", {Anarchist}, {twoPasses},
            {{Ali, Code::BombAnaChange, {Ali}}, {Ali, Code::BombAnaChange, {Sara}}}, {Sara}},
    });
}

TEST(Duels, EndByTheirRules) {
    // Kills Nato at night, which gives the rebel a death to avenge; that is why Nato is among the
    // expected dead.
    const Deed loseMember{Sniper, Code::sniperShot, {Nato}};
    ExpectOutcomes({
        {"the cowboy leaves with his target", {Cowboy}, {}, {{Cowboy, Code::CowboyTarget, {Ali}}}, {Cowboy, Ali}},
        {"not when drunk", {Cowboy, Saqi}, {{Saqi, Code::SaqiTarget, {Cowboy}}},
            {{Cowboy, Code::CowboyTarget, {Ali}}}, {}},
        {"the cup-bearer leaves others sober", {Cowboy, Saqi}, {{Saqi, Code::SaqiTarget, {Sara}}, {Cowboy, Code::None}},
            {{Cowboy, Code::CowboyTarget, {Ali}}}, {Cowboy, Ali}},
        {"the sheriff hits the Mafia", {AdvancedSheriff, Nato}, {},
            {{AdvancedSheriff, Code::AdvancedSheriffTarget, {Nato}}}, {Nato}},
        {"but not its Godfather", {AdvancedSheriff}, {},
            {{AdvancedSheriff, Code::AdvancedSheriffTarget, {Godfather}}}, {AdvancedSheriff}},
        {"the rebel waits for a death", {Yaghi}, {}, {{Yaghi, Code::YaghiTarget, {Ali}}}, {}},
        {"and avenges it", {Yaghi, Sniper, Nato}, {loseMember}, {{Yaghi, Code::YaghiTarget, {Ali}}}, {Nato, Yaghi, Ali}},
        {"in vain on an immortal", {Yaghi, Sniper, Nato, Immortal}, {loseMember},
            {{Yaghi, Code::YaghiTarget, {Immortal}}}, {Nato, Yaghi}},
    });
}
// clang-format on

TEST(Guns, TheGiverPaysOnlyForAGunThatWasFired) {
    Table table(TownWith({AdvancedRifleman}));
    table.PlayNight({{AdvancedRifleman, Code::Rifleman2_Fake, {Ali}}, {AdvancedRifleman, Code::Rifleman2_Real, {Ali}}});
    table.StartTalk();
    table.Send(Ali, FakeShot, {Sara});
    // Ali was given one blank, so this shot finds none and Sara must hear of the first alone.
    table.Send(Ali, FakeShot, {Sara});

    EXPECT_EQ(table[AdvancedRifleman].Rifleman_FakeGunsCount, 99);
    EXPECT_EQ(table.Received(Sara, FakeShot).size(), 1u);
    EXPECT_EQ(table.Received(Ali, Code::NewGunData).at(0).UserId, "p9|True|False");
}

TEST(Jigsaw, TheGunHolderKillsOneOfTheThreeOrDiesHimself) {
    // Sara is one of the three, so she dies; "p2" is not, so the choice turns on Ali himself.
    for (const auto& [choice, victim] : {std::pair{Sara, Sara}, {"p2", Ali}}) {
        Table table(TownWith({Jigsaw}));
        table.PlayNight({{Jigsaw, Code::JigsawTarget, {Ali, Sara, "p7"}}});
        table.Game().IsJigsawPhasePlayedToday = true;
        table.Ctx().Phases.StartNewGamePhase(JigsawPhase(table.Ctx()));
        table.AdvanceTo(Times::JigsawKillingTarget);
        // Sara does not hold the gun: were her choice taken, "p7" would be among the dead.
        table.Send(Sara, Code::JigsawkillTarget, {"p7"});
        table.Send(Ali, Code::JigsawkillTarget, {choice});
        table.Loop.Advance(Aftermath);
        EXPECT_THAT(table.Dead(), ElementsAre(victim));
    }
}

TEST(General, RemovesOneLivingPlayerAndOnlyInHisWindow) {
    Table table(TownWith({General, Joker}));
    table.StartTalk();
    table[Sara].Kill();
    // His window is not open yet, so Ali has to survive this.
    table.Send(General, Code::SendTargetOfGeneral, {Ali});
    table.Ctx().Phases.StartNewGamePhase(WakeupGeneral(table.Ctx()));
    // Sara is already dead and is refused, the Joker is removed, and Ali comes too late because
    // the one removal is spent.
    for (const Who& target : std::vector<Who>{Sara, Joker, Ali})
        table.Send(General, Code::SendTargetOfGeneral, {target});
    table.AdvanceTo(Times::Night);

    EXPECT_EQ(table.Dead(), table.Ids({Joker, Sara}));
    ASSERT_EQ(table.Ratings.size(), 1u);
    EXPECT_EQ(table.Ratings[0].Winners, table.Ids({Joker}));
    EXPECT_FALSE(table.Ratings[0].EndsGame);
}

TEST(Judge, CanCallOffOneRemoval) {
    Table table(TownWith({Ghazi}));
    table.SkipOpening();
    // Both rounds use one table, so the second finds the judge's power spent and Ali is removed.
    for (const bool survives : {true, false}) {
        // Set by hand, since the first round leaves the game at night, which is what `AdvanceTo`
        // waits for below.
        table.Game().GameTime = Times::VottingForRemovePlayer;
        table.Ctx().Phases.StartNewGamePhase(WakeUpGhazi(table.Ctx(), Ali, table.Ids({Ghazi})));
        table.Send(Ghazi, Code::GhaziTarget, {Ghazi});
        table.AdvanceTo(Times::Night);
        EXPECT_EQ(table[Ali].IsAlive(), survives);
    }
}

TEST(Ostrakar, TakesOnlyTheRoleHeWasOffered) {
    Table table(TownWith({Ostrakar, Sniper, Doctor}));
    table[Sniper].Kill();
    table.OpenNight();
    // Nothing has been offered yet, so this answer must not count.
    table.Send(Ostrakar, Code::OstrakarActionResponse, {Sniper});
    table.Send(Ostrakar, Code::OstrakarAction, {Godfather});
    EXPECT_THAT(table.Notices(Ostrakar), Contains("هدف در گروه شهروندان نیست"));
    table.Send(Ostrakar, Code::OstrakarAction, {Sniper});
    // The offer was the Sniper, so neither the Godfather nor the living Doctor may be taken.
    for (const Rolls role : {Godfather, Doctor}) table.Send(Ostrakar, Code::OstrakarActionResponse, {role});
    EXPECT_EQ(table[Ostrakar].Name, Ostrakar);

    table.Send(Ostrakar, Code::OstrakarActionResponse, {Sniper});
    // `table[Ostrakar]` goes by the role dealt, so it still finds his seat, which now holds the
    // Sniper's role.
    EXPECT_EQ(table.Game().GetAliveRoll(Sniper), &table[Ostrakar]);
}

TEST(Quellmoor, ReadsOnceAndJoinsTheMafiaWhenItIsNotOutnumbered) {
    Table table(TownWith({Quellmoor, Nato, Zudiak}), {.IsColorInquiryEnabled = true});
    // Colour inquiry opens the game at night, so he can act at once.
    table.Start();
    table.Send(Quellmoor, Code::QuellTargets, {Nato, Zudiak, Godfather});
    // A second request must go unanswered, which is why a single reading is expected below.
    table.Send(Quellmoor, Code::QuellTargets, {Nato, Ali, Sara});

    const std::vector<MiniMafiaAction> readings = table.Received(Quellmoor, Code::QuellTargets);
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_THAT(readings[0].Target, ElementsAre("1", "1"));
    EXPECT_TRUE(table[Quellmoor].IsMafia());
}

TEST(TestamentAnswers, AreTakenOnlyFromWhoeverWasWoken) {
    Table table(TownWith({Terrorist, Rosvaghar, Sacrifice}));
    table.StartTalk();
    const std::vector<Deed> answers{{Terrorist, Code::TerroristTarget, {Ali}},
                                    {Sacrifice, Code::SacrificeTarget},
                                    {Rosvaghar, Code::RosvagharTarget, {Godfather}}};
    const std::string before = table.State();
    for (const Deed& answer : answers) table.Send(answer);
    // Comparing the whole state also catches a change in a field this test does not name. Messages
    // sent are kept in the inbox instead, so those to Ali are checked apart.
    EXPECT_EQ(table.State(), before);
    EXPECT_THAT(table.Received(Ali, Code::RosvagharTarget), IsEmpty());

    for (const Deed& answer : answers) {
        // A prompt is good for one answer; the repeat must be ignored, so Ali hears of the
        // Godfather once.
        table.Game().OpenPrompt(answer.Does, table.Id(answer.Sender));
        table.Send(answer);
        table.Send(answer);
    }
    EXPECT_EQ(table[Terrorist].TerroristTarget, Ali);
    EXPECT_EQ(table.Game().SacrificeTarget, table.Id(Sacrifice));
    EXPECT_THAT(table.Received(Ali, Code::RosvagharTarget),
                ElementsAre(testing::Field(&MiniMafiaAction::UserId, "Godfather")));
}

}  // namespace
}  // namespace pelmix::mafia
