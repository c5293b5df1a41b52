/*
 * Makes random rooms and moves for driving a game. LegalMove reads the battle and proposes a
 * request that fits it, while IllegalMove builds requests with a fault in them. Fingerprint turns
 * the state into text, so two moments can be compared. Moves and set-ups draw from the Random they
 * are handed, so adding or reordering a draw changes what follows from the same sequence.
 */
#include "games/action/divoruzi/driver/driver.h"

#include <cmath>
#include <limits>

#include "games/action/divoruzi/descriptor.h"
#include "platform/json/json.h"

namespace pelmix::divoruzi {
namespace {

const Battle& StateOf(const DrivenGame& driven) {
    // The cast is unchecked: the driven game must be run by a DivOruziServer.
    return static_cast<const DivOruziServer&>(driven.Server).Truth().Battle;
}

double Now(const DrivenGame& driven) {
    // Seconds on the session's clock, the scale on which Rebuilt compares LastUse with
    // RebuildTime.
    return ToSeconds(driven.Session.GetClock().Now());
}

AnyRecord Request(const Battle& battle, const std::string& sender, DivOruziClientSendedData info) {
    info.UserID = sender;
    info.RoomID = battle.RoomID;
    return Net_VurOvurData{std::move(info)};
}

// The wait is kept per player and card, so a teammate's use does not count. A card never used is
// ready, and the exact end counts: used at 10 with a RebuildTime of 4, it is ready at 14.
bool Rebuilt(const Battle& battle, const std::string& player, const DivOruziCharacterInformation& row, double now) {
    const auto last = battle.LastUse.find({player, row.CardId()});
    return last == battle.LastUse.end() || now - last->second >= row.RebuildTime;
}

}  // namespace

TableSetup Driver::Setup(Random& chance) {
    TableSetup setup{.Room = {.numdast = chance.Chance(0.8) ? LeastCastleHealth : chance.Next(LeastCastleHealth, 1200),
                              .BoolianList = {chance.Chance(0.5), chance.Chance(0.5)}},
                     .Seats = {Occupant::SteadyPerson}};
    // With the steady person already seated, at least one more makes up the two players that the
    // game needs.
    const int others = chance.Next(1, 6);
    for (int i = 0; i < others; ++i) setup.Seats.push_back(chance.Chance(0.15) ? Occupant::Robot : Occupant::Person);
    return setup;
}

// An empty record means there is nothing to do: the member is no player, the battle is over, he is
// ready and waiting, or no card can be played now.
AnyRecord Driver::LegalMove(const DrivenGame& driven, const std::string& player) {
    const Battle& battle = StateOf(driven);
    const DivOruziPlayer* me = FindPlayer(battle, player);
    if (!me || battle.EndGmae) return {};
    if (!battle.GameStarted) {
        return me->Reday ? AnyRecord() : Request(battle, player, {.Type = ClientDataType::SetCards, .Reday = true});
    }
    const double now = Now(driven);
    Random& chance = driven.Chance;
    // The order goes to the first unit of the player's team. With none on the board the loop ends
    // and the choice moves on to workers and cards.
    if (battle.ControllSoldier && chance.Chance(0.05)) {
        for (const auto& [id, unit] : battle.Units) {
            if (unit.Team != me->Team) continue;
            const bool camp = chance.Chance(0.5);
            // Camping is command 1 with a place from 0 up; advancing is command 0 with -1 for no
            // place.
            return Request(battle, player,
                           {.Type = ClientDataType::SoldierCommand,
                            .CommandType = camp ? 1 : 0,
                            .SelectedSoldier = {id},
                            .CampPosition = camp ? float(chance.Next(0, 100) / 100.0) : -1.0f});
        }
    }
    if (chance.Chance(0.05)) {
        if (chance.Chance(0.2)) return Request(battle, player, {.Type = ClientDataType::ChangeWorkerState});
        // A side with 11 workers may hire one more, a side with 12 may not. If hiring is out, a
        // card is tried instead.
        if (me->Gold >= server_values::WorkerGold && WorkerCount(battle, me->Team) < server_values::MaxWorker) {
            return Request(battle, player, {.Type = ClientDataType::SpawnWorker});
        }
    }
    std::vector<const DivOruziCharacterInformation*> playable;
    for (const DivOruziCharacterInformation& row : BuiltInCatalogue().Rows()) {
        // The pointers lead into the built-in catalogue, which outlives this call. PriceOf is used
        // and not the row's Gold, because potions have a fixed price.
        if (float(PriceOf(row)) <= me->Gold && Rebuilt(battle, player, row, now)) playable.push_back(&row);
    }
    if (playable.empty()) return {};
    return Request(battle, player, CardRequest(*chance.Pick(playable), me->Team, chance, battle.ControllSoldier));
}

AnyRecord Driver::IllegalMove(const DrivenGame& driven, const std::string& member) {
    const Battle& battle = StateOf(driven);
    const DivOruziPlayer* me = FindPlayer(battle, member);
    // A member who is not a player counts as team 0, so the sided cases below still have a side to
    // work from.
    const int team = me ? me->Team : 0;
    Random& chance = driven.Chance;
    switch (chance.Next(0, 9)) {
        // Bands run from 0 to 2, so each of these lies outside them.
        case 0:
            return Request(battle, member,
                           {.Type = ClientDataType::SpawnCharacter,
                            .SpawnedBand = chance.Pick(std::vector{-1, 3, 7}),
                            .SpawnedCharacterType = CharacterType::Skeleton});
        // Places off the lane, or no number at all. -1 is left out because LegalMove sends it to
        // mean no camp.
        case 1:
            return Request(
                battle, member,
                {.Type = ClientDataType::SpawnCharacter,
                 .SpawnedCharacterType = CharacterType::Skeleton,
                 .CampPosition = chance.Pick(std::vector{-0.5f, 1.5f, std::numeric_limits<float>::quiet_NaN()})});
        case 2:
            return Request(battle, member,
                           {.Type = ClientDataType::SpawnTrap,
                            .PotionPosition1D = team == 0 ? 0.975f : 0.025f,
                            .SpawnedTrapType = TrapType::SimpleTrap});
        // The place is in the other side's part of the lane: 0.8 for team 0 and its mirror image,
        // 0.2, for team 1.
        case 3:
            return Request(battle, member,
                           {.Type = ClientDataType::SpawnPointAttack,
                            .PotionPosition1D = team == 0 ? 0.8f : 0.2f,
                            .SpawnedPointAttackType = PointAttackType::Arrows});
        case 4:
            return Request(battle, member,
                           {.Type = ClientDataType::SpawnCharacter,
                            .SpawnedCharacterType = CharacterType(chance.Pick(std::vector{0, 5, 22, 31}))});
        // The place is near the member's own end, unlike the attack above, so the fault lies in
        // the missing kind.
        case 5:
            return Request(battle, member,
                           {.Type = ClientDataType::SpawnPointAttack,
                            .PotionPosition1D = team == 0 ? 0.1f : 0.9f,
                            .SpawnedPointAttackType = PointAttackType::none});
        case 6:
            return Request(
                battle, member,
                {.Type = ClientDataType::SpawnPotion,
                 .PotionPosition1D = chance.Pick(std::vector{-0.5f, 2.0f, std::numeric_limits<float>::infinity()}),
                 .SpawnedPotionType = PotionType::Health});
        case 7: return Request(battle, member, {.Type = ClientDataType(chance.Pick(std::vector{-1, 8, 42}))});
        default: {
            // Ready as he is, or once the battle runs; or an order to the other side's units.
            if (chance.Chance(0.5)) {
                // Before the battle this repeats the player's present readiness, so it asks for no
                // change; once it runs, either value comes too late.
                const bool ready = battle.GameStarted ? chance.Chance(0.5) : (me && me->Reday);
                return Request(battle, member, {.Type = ClientDataType::SetCards, .Reday = ready});
            }
            // Two ids are put in beforehand, so the order names something even when the other side
            // has no units. The member's own units are left out, as an order to them could be a
            // proper one.
            std::vector<int> theirs = {-1, 1'000'000};
            for (const auto& [id, unit] : battle.Units) {
                if (unit.Team != team) theirs.push_back(id);
            }
            return Request(battle, member,
                           {.Type = ClientDataType::SoldierCommand, .SelectedSoldier = theirs, .CampPosition = 0.5f});
        }
    }
}

std::string Driver::Fingerprint(const DrivenGame& driven) {
    const Battle& battle = StateOf(driven);
    std::string print = WriteJson(ViewFor(battle, -1), Dialect::Plain);
    // Adds the times of last use, on which Rebuilt depends: card 5 used by a at 12.5 adds
    // "|a:5=12.5".
    for (const auto& [use, at] : battle.LastUse) print += fmt::format("|{}:{}={}", use.first, use.second, at);
    return print;
}

}  // namespace pelmix::divoruzi
