/*
 * Plays RoreZared at random for the harness, with moves that the rules should accept and moves
 * that they should refuse. LegalMove and IllegalMove read the server's true room without changing
 * it and build their messages through Make; an empty record means that the player does nothing
 * this time. The conditions here repeat those in the rules, so a change to ApplyTake, ToggleFloor,
 * MayAccuse, RecordKill or ReadSticker has to be followed here.
 */
#include "games/bluffing/rorezared/driver/driver.h"

#include "platform/json/json.h"
#include "protocol/game_types.h"

namespace pelmix::rorezared {
namespace {

const RoreZaredRoom& StateOf(const DrivenGame& driven) {
    return static_cast<const RoreZaredServer&>(driven.Server).Truth().Room;
}

// `target` is not always a player: for a sticker it carries the index as text.
AnyRecord Make(const RoreZaredRoom& room, const std::string& sender, Actions action, std::string target = "") {
    return Net_RoreZaredGame{
        {.RoomId = room.RoomId, .Action = action, .TargetId = std::move(target), .SenderId = sender}};
}

// The token kinds that the box still holds, by their take codes.
std::vector<Actions> TokensInBox(const RoreZaredRoom& room) {
    // A kind is listed once however many tokens are left: two drivers and one loyal give two
    // codes, equally likely to be picked.
    std::vector<Actions> takes;
    const std::pair<int, Actions> kinds[] = {{room.CurrentKillerRollCount, Actions::GetKillerGetone},
                                             {room.CurrentDriverRollCount, Actions::GetDriverGetone},
                                             {room.CurrentFBIRollCount, Actions::GetFBIGetone},
                                             {room.CurrentCIARollCount, Actions::GetCIAGetone},
                                             {room.CurrentLoyalCount, Actions::GetLoyalGetone}};
    for (const auto& [count, take] : kinds) {
        if (count > 0) takes.push_back(take);
    }
    return takes;
}

// A removal names the same kind five codes further on.
Actions RemovalOf(Actions take) {
    // GetKillerGetone is 8 and HideKillerGetone 13. This holds for the takes 8 to 12 only:
    // GetDiamond, 7, would give 12, which is another take.
    return static_cast<Actions>(static_cast<int>(take) + 5);
}

UserIds Living(const RoreZaredRoom& room) {
    UserIds living;
    for (const RoreZaredPlayer& player : room.Players) {
        if (!player.IsKilled) living.push_back(player.UserId);
    }
    return living;
}

// Expects that `me` holds the box. Entries repeated in `options` act as weights: a first passer
// without a role, with diamonds and tokens in the box, has one removal, two diamonds and one
// token, so half of his moves take a diamond.
AnyRecord PassersTake(const RoreZaredRoom& room, const RoreZaredPlayer& me, Random& chance) {
    std::vector<Actions> options;
    const std::vector<Actions> tokens = TokensInBox(room);
    // A removal does not depend on his role, so he may make it before or after taking something
    // for himself.
    if (IsFirstPlayer(room, me.UserId) && room.HidedGetone == CubaRolls::None && !tokens.empty()) {
        options.push_back(RemovalOf(chance.Pick(tokens)));
    }
    if ((me.Roll == CubaRolls::None || me.Roll == CubaRolls::Thief) && room.CurrentDiamond > 0) {
        options.insert(options.end(), 2, Actions::GetDiamond);
    }
    if (me.Roll == CubaRolls::None && !tokens.empty()) options.push_back(chance.Pick(tokens));
    // Now and then he lets the time run out.
    if (options.empty() || chance.Chance(0.4)) return {};
    return Make(room, me.UserId, chance.Pick(options));
}

AnyRecord Question(const RoreZaredRoom& room, const RoreZaredPlayer& me, Random& chance) {
    // One draw decides between all outcomes: 0.03 accuses, 0.10 gives or takes the floor, 0.50
    // does nothing.
    const double roll = chance.NextDouble();
    if (roll < 0.05) return Make(room, me.UserId, Actions::GodWantsDiamonds, chance.Pick(Living(room)));
    if (roll < 0.15) return Make(room, me.UserId, Actions::Mic, chance.Pick(Living(room)));
    return {};
}

}  // namespace

TableSetup Driver::Setup(Random& chance) {
    TableSetup setup;
    // The upper bound of Next is not itself drawn, hence the + 1 for a full table.
    const int players = chance.Next(FewestPlayers, MostPlayers + 1);
    for (int seat = 0; seat < players; ++seat) {
        // The first seat is the godfather's, so it always gets a person; a robot there would never
        // ask anything.
        setup.Seats.push_back(seat > 0 && chance.Chance(0.15) ? Occupant::Robot : Occupant::Person);
    }
    return setup;
}

AnyRecord Driver::LegalMove(const DrivenGame& driven, const std::string& player) {
    const RoreZaredRoom& room = StateOf(driven);
    const RoreZaredPlayer* me = FindPlayer(room, player);
    Random& chance = driven.Chance;
    // Somebody who is not at the table, or who left during the game, has no legal move.
    if (!me || me->ExitedInGame) return {};
    const bool isGodfather = me->Roll == CubaRolls::Godfather;
    switch (room.Stage) {
        case Step::ShowingToGodfather:
            // Besides the limit on his diamonds, a coin toss stops him, so that games also run in
            // which he takes fewer than he may.
            if (!isGodfather || me->DiamondCount >= GodfatherMostDiamonds || !chance.Chance(0.5)) return {};
            return Make(room, player, Actions::GetDiamond);
        case Step::Passing:
            return room.BoxHolder == player && !me->IsGettedItemInBox ? PassersTake(room, *me, chance) : AnyRecord();
        case Step::Questioning:
            if (isGodfather) return Question(room, *me, chance);
            if (me->IsKilled) return {};
            // A killer who holds back here can still send a sticker below.
            if (room.IsWakeupKillerTime && me->Roll == CubaRolls::Killer && chance.Chance(0.5)) {
                return Make(room, player, Actions::KilledByKiller);
            }
            if (chance.Chance(0.05))
                return Make(room, player, Actions::Sticker, std::to_string(chance.Next(StickerCount)));
            return {};
        default: return {};
    }
}

// Whatever is returned must be refused by the rules, so a branch that cannot be sure of that
// returns an empty record. `me` is null for a member who does not play.
AnyRecord Driver::IllegalMove(const DrivenGame& driven, const std::string& member) {
    const RoreZaredRoom& room = StateOf(driven);
    const RoreZaredPlayer* me = FindPlayer(room, member);
    Random& chance = driven.Chance;
    const std::vector<Actions> tokens = {Actions::GetKillerGetone, Actions::GetDriverGetone, Actions::GetFBIGetone,
                                         Actions::GetCIAGetone, Actions::GetLoyalGetone};
    switch (chance.Next(5)) {
        // One index past the end, one negative, one that is no number and one empty. "12" belongs
        // here only while StickerCount is at most 12.
        case 0: return Make(room, member, Actions::Sticker, chance.Pick(std::vector<std::string>{"12", "-1", "x", ""}));
        case 1: {
            // A take out of turn, a sixth diamond of the godfather's, or a token after another.
            const bool holds = me && room.BoxHolder == member && !me->IsGettedItemInBox;
            if (me && me->Roll == CubaRolls::Godfather && room.Stage == Step::ShowingToGodfather) {
                // Below his limit a diamond would be allowed, so he reaches for a token, which he
                // may never take.
                return Make(room, member,
                            me->DiamondCount >= GodfatherMostDiamonds ? Actions::GetDiamond : chance.Pick(tokens));
            }
            if (!holds) return Make(room, member, chance.Next(2) ? Actions::GetDiamond : chance.Pick(tokens));
            // A thief may go on taking diamonds, so the wrong move for him is a token; for the
            // holder of a token it is the reverse.
            if (me->Roll == CubaRolls::Thief) return Make(room, member, chance.Pick(tokens));
            if (me->Roll != CubaRolls::None) return Make(room, member, Actions::GetDiamond);
            if (!IsFirstPlayer(room, member)) return Make(room, member, RemovalOf(chance.Pick(tokens)));
            // The first passer without a role may take or remove, so none of these moves is sure
            // to be refused.
            return {};
        }
        case 2: {
            // The floor or an accusation from anybody but the godfather, or at nobody living.
            const Actions action = chance.Next(2) ? Actions::Mic : Actions::GodWantsDiamonds;
            if (!me || me->Roll != CubaRolls::Godfather || !room.IsStartedGame) {
                // The godfather is a living target, so the refusal tests the sender or the moment
                // and not the target.
                return Make(room, member, action, Godfather(room).UserId);
            }
            for (const RoreZaredPlayer& player : room.Players) {
                if (player.IsKilled) return Make(room, member, action, player.UserId);
            }
            return Make(room, member, action, "nobody");
        }
        case 3: {
            // The same conditions as in RecordKill. When they hold, only a second shot at the same
            // accused is refused; a first one would be legal, so nothing is sent.
            const bool mayKill = me && !me->IsKilled && me->Roll == CubaRolls::Killer && room.IsWakeupKillerTime;
            if (!mayKill) return Make(room, member, Actions::KilledByKiller);
            for (const KillerInfo& kill : room.killerInfos) {
                if (kill.KillerUserId == member && kill.TargetOfKillerUserId == room.TargetOfGodfather)
                    return Make(room, member, Actions::KilledByKiller);
            }
            return {};
        }
        // The first two are events that the server announces, and the last is no action at all.
        default: return Make(room, member, chance.Pick(std::vector{Actions::ShowBox, Actions::EndGame, Actions::None}));
    }
}

std::string Driver::Fingerprint(const DrivenGame& driven) {
    // The whole room is written out, so two states compare equal only if their written fields all
    // agree.
    return WriteJson(StateOf(driven), Dialect::Plain);
}

}  // namespace pelmix::rorezared
