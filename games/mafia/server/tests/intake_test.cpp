// What the intake lets through, from whom and when.
#include <set>

#include "games/mafia/server/action_table.h"
#include "games/mafia/server/intake.h"
#include "games/mafia/server/testing/table.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using testing::IsEmpty;

constexpr const char* Ali = "p9";
constexpr const char* Sara = "p8";

// Tells whether the deed was taken into TargetHolders. The list is emptied first so that an
// earlier deed cannot pass for this one, so a call also throws away what the night has gathered so
// far.
bool IsHeld(Table& table, const Deed& deed) {
    table.Game().TargetHolders.clear();
    table.Send(deed);
    return !table.Game().TargetHolders.empty();
}

TEST(ActionTable, HasOneRowForEachCodeAndTakesEveryRolesNightCodeFromIt) {
    std::set<Code> codes;
    // An insert that finds its code already present returns false in second, so a repeated row
    // fails here and prints the code's number.
    for (const ActionRule& rule : ActionRules())
        EXPECT_TRUE(codes.insert(rule.Code).second) << static_cast<int>(rule.Code);

    for (int value = 0; value < RollCount; ++value) {
        const auto role = static_cast<Rolls>(value);
        const Code code = GetRollActions(role);
        if (code == Code::None || code == Code::MafiaShot) continue;
        const ActionRule* rule = FindActionRule(code);
        // The null test comes first because EXPECT_TRUE does not stop the loop: a role without a
        // row is reported by name and the next role is still checked.
        EXPECT_TRUE(rule && rule->Sender.Names(role)) << GetRollName(role);
    }
}

// Speaking up, a guess at a colour, a handshake and a request for the floor or the query are any player's own business.
bool IsCitizensOwn(Code code) {
    return std::set{Code::GreenColorFull,     Code::RedColorfull,     Code::ShakeHands,
                    Code::IwantTargetOrCover, Code::RequestGameQuery, Code::None}
        .contains(code);
}

TEST(Intake, ACitizenWhoSendsEveryCodeInEveryPhaseChangesNothingOfOthers) {
    // The shapes a list can take: empty, himself, another player, the moderator, an unknown id,
    // two players, a player with a role's name, a bare number, and a long list.
    const std::vector<std::vector<Who>> aims{{},
                                             {Ali},
                                             {Godfather},
                                             {God},
                                             {"nobody"},
                                             {Doctor, Sara},
                                             {Doctor, "Doctor"},
                                             {"1"},
                                             {"p0", "p2", "p3", "p4", "p5", "p6"}};
    Table table(TownWith({Doctor, Mayor, General, Herbalist, Guard, investigator, Hannibal}));
    table.SkipOpening();
    // The turn belongs to the Mayor, so Ali sends everything out of turn.
    table.Game().Nobat = table.Id(Mayor);
    for (int phase = 0; phase <= static_cast<int>(Times::Triple_Voting); ++phase) {
        table.Game().GameTime = static_cast<Times>(phase);
        const std::string before = table.State();
        // Both ends lie one step outside the table's range, so numbers that match no code are sent
        // too.
        for (int value = -1; value <= ActionCodeCount; ++value) {
            const auto code = static_cast<Code>(value);
            const bool isHisVote = code == Code::Vot && table.Game().GameTime == Times::VotingForGiveTheAntidote;
            if (IsCitizensOwn(code) || isHisVote) continue;
            // The last field claims the Godfather's role for Ali, which must gain him nothing.
            for (const auto& aim : aims) table.Send({Ali, code, aim, 1, Godfather});
        }
        // The same table serves every phase, so the test stops at the first difference; later
        // phases would start from a state already changed.
        ASSERT_EQ(table.State(), before) << "phase " << phase;
    }

    // Nor can he speak in the server's or the moderator's voice.
    const std::set echoed{Code::Like, Code::DisLike, Code::ShowSticker, Code::SelectGun, Code::RequestChallenge};
    for (const Net_MafiaGame& message : table.Inbox["watcher"]) {
        EXPECT_TRUE(echoed.contains(message.MiniMafiaAction->AdditionalAction))
            << static_cast<int>(message.MiniMafiaAction->AdditionalAction);
    }
}

TEST(Intake, DropsMovesThatAreNotTheSendersOwnForThisRoom) {
    Table table(TownWith({}));
    const auto like = [](const char* room, const char* user) { return MiniMafiaAction(Code::Like, room, user); };
    // Each call spoils one thing and keeps the rest in order: here the action names Sara while the
    // sender is Ali, then the outer room, then the inner room.
    TargetManager(table.Ctx(), {"room", like("room", Sara)}, Ali);
    TargetManager(table.Ctx(), {"other", like("room", Ali)}, Ali);
    TargetManager(table.Ctx(), {"room", like("other", Ali)}, Ali);
    // Room and names agree here, so only the watcher's not being a player can get this one
    // dropped.
    TargetManager(table.Ctx(), {"room", like("room", "watcher")}, "watcher");
    TargetManager(table.Ctx(), {"room", std::nullopt}, Ali);
    EXPECT_THAT(table.Inbox, IsEmpty());
}

TEST(Intake, AnEchoCarriesNoRoleAndNoFieldOfTheServers) {
    Table table(TownWith({}));
    MiniMafiaAction forged(Code::Like, "room", "p0");
    forged.SenderRoll = Godfather;
    forged.OwnerActionUserId = Ali;
    forged.ForGod = forged.active = true;
    forged.MafiaRollShot = Doctor;
    forged.KilledRolls = {{Ali, Nato}};
    TargetManager(table.Ctx(), {"room", forged}, "p0");

    // Comparing with a freshly built action checks all the forged fields at once. The moderator's
    // copy differs, since it does name the sender's role.
    EXPECT_EQ(table.Received(Ali, Code::Like).at(0), MiniMafiaAction(Code::Like, "room", "p0"));
    EXPECT_EQ(table.Received(God, Code::Like).at(0).SenderRoll, Godfather);
}

TEST(Intake, TakesANightCodeOnlyWhileTheAbilityIsAvailable) {
    Table table(TownWith({Doctor, Sniper, angel, Malaria, Jonathan}));
    // Setting the phase by hand keeps the game on its first night; OpenNight below moves on to the
    // second, where Malaria's turn is over and the others' begins.
    table.Game().GameTime = Times::Night;
    const Deed infect{Malaria, Code::MalariaTarget, {Ali, Sara}};
    const std::vector<Deed> later{{Godfather, Code::MafiaShot, {Ali}},
                                  {Sniper, Code::sniperShot, {Ali}},
                                  {angel, Code::Angel, {Ali}},
                                  {Jonathan, Code::JonathanTarget, {Ali}}};
    EXPECT_TRUE(IsHeld(table, infect));
    for (const Deed& deed : later) EXPECT_FALSE(IsHeld(table, deed)) << "on the first night";

    table.OpenNight();
    EXPECT_FALSE(IsHeld(table, infect));
    for (const Deed& deed : later) EXPECT_TRUE(IsHeld(table, deed));

    // Each ability is spent in its own way: the shooter is dead, two counters stand at zero, and
    // Jonathan's flag is set.
    table[Godfather].Kill();
    table[Sniper].sniperShot = table[angel].AngelCount = 0;
    table[Jonathan].JonathanIsUsedAbility = true;
    for (const Deed& deed : later) EXPECT_FALSE(IsHeld(table, deed)) << "once spent";
}

TEST(Intake, DropsAListLongerThanTheViewOffers) {
    Table table(TownWith({Doctor, Prisoner}));
    table.OpenNight();
    // Pins the limit that the next lines lean on: with 2 offered, two names are held, while three
    // are dropped whole and not cut down to two.
    ASSERT_EQ(table.View(Doctor).CountOfTarget, 2);
    EXPECT_TRUE(IsHeld(table, {Doctor, Code::PowerfullDoctorSave, {Ali, Sara}}));
    EXPECT_FALSE(IsHeld(table, {Doctor, Code::PowerfullDoctorSave, {Ali, Sara, Doctor}}));
    EXPECT_FALSE(IsHeld(table, {Prisoner, Code::SendToPrison, {Ali, Sara}}));
    // One name is within the limit, so it is the moderator as a target that is refused.
    EXPECT_FALSE(IsHeld(table, {Godfather, Code::MafiaShot, {God}}));
}

TEST(Intake, ADeadAngelCanOnlyRevive) {
    Table table(TownWith({angel}));
    table[angel].Kill();
    // The like goes out first, while he is still dead; once the second deed has revived him it
    // would no longer prove anything.
    table.PlayNight({{angel, Code::Like}, {angel, Code::Angel, {angel}}});
    EXPECT_THAT(table.Received(Ali, Code::Like), IsEmpty());
    EXPECT_TRUE(table[angel].IsAlive());
}

TEST(Intake, ANightCodeByDayIsOnlyShownToTheModerator) {
    Table table(TownWith({Sniper}));
    table.StartTalk();
    EXPECT_FALSE(IsHeld(table, {Sniper, Code::sniperShot, {Ali}}));
    EXPECT_TRUE(table.Received(God, Code::sniperShot).at(0).ForGod);
    EXPECT_THAT(table.Received(Ali, Code::sniperShot), IsEmpty());

    // The attempt by day was not held for the night, yet it is kept in the list that the moderator
    // can ask for.
    table.Send(God, Code::GodRequestPlayerActions, {Sniper});
    EXPECT_EQ(table.Received(God, Code::GodRequestPlayerActions).at(0).AdditionalActionList.size(), 1u);
}

TEST(Intake, APauseLetsOnlyItsOwnCodesThrough) {
    Table table(TownWith({Cowboy}));
    table.StartTalk();
    table.Send(God, Code::StopGame_GodAbility);
    // No time has been advanced since the pause was asked for, so the ability is refused from the
    // request on, even before the current step ends. The count staying at 1 shows that the refused
    // try costs the Cowboy nothing.
    table.Send(Cowboy, Code::CowboyTarget, {Ali});
    table.Send(Cowboy, Code::Like);
    EXPECT_EQ(table[Cowboy].ContOfUseAbbility, 1);
    EXPECT_EQ(table.Received(Ali, Code::Like).size(), 1u);
}

}  // namespace
}  // namespace pelmix::mafia
