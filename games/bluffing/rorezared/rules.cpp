/*
 * Holds the rules of RoreZared as functions on a RoreZaredRoom, without timers or messages.
 * SeatRoom builds the room; then PassBox, any number of ApplyTake and EndBoxStep repeat for one
 * passer after another until PassBox returns false and questioning begins. From there ToggleFloor,
 * Accuse, RecordKill and SearchPockets carry out the godfather's questions, and the functions on
 * winners turn the outcome into user ids. Players stand in passing order with the godfather last,
 * and much of the code finds people by that position.
 */
#include "games/bluffing/rorezared/rules.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/async/random.h"
#include "platform/text/strings.h"
#include "protocol/game_types.h"

namespace pelmix::rorezared {
namespace {

// The box by number of players, the godfather included: diamonds, loyals, FBI, CIA, drivers, killers, smoke.
struct StartingBox {
    int Diamonds, Loyals, FBI, CIA, Drivers, Killers, Smoke;
};
// Row 0 is for FewestPlayers, and each further row for one player more. Raising MostPlayers
// without adding a row would still compile, but the new row would be all zeros: an empty box.
constexpr std::array<StartingBox, MostPlayers - FewestPlayers + 1> StartingBoxes = {{
    {15, 1, 1, 0, 1, 0, 0},
    {15, 1, 1, 0, 1, 1, 0},
    {15, 2, 1, 0, 1, 1, 1},
    {15, 2, 1, 0, 2, 1, 1},
    {15, 2, 1, 1, 2, 1, 1},
    {15, 3, 1, 1, 2, 1, 2},
}};

// A kind of token, with its codes and its counts in the box.
struct TokenKind {
    CubaRolls Role;
    Actions Take;
    Actions Remove;
    // Points at the room's count for this kind, so that ApplyTake and GetRandomRoll can check and
    // lower it without a branch for each kind.
    int RoreZaredRoom::* Current;
};
constexpr TokenKind TokenKinds[] = {
    {CubaRolls::Killer, Actions::GetKillerGetone, Actions::HideKillerGetone, &RoreZaredRoom::CurrentKillerRollCount},
    {CubaRolls::Driver, Actions::GetDriverGetone, Actions::HideDriverGetone, &RoreZaredRoom::CurrentDriverRollCount},
    {CubaRolls::FBI, Actions::GetFBIGetone, Actions::HideFBIGetone, &RoreZaredRoom::CurrentFBIRollCount},
    {CubaRolls::CIA, Actions::GetCIAGetone, Actions::HideCIAGetone, &RoreZaredRoom::CurrentCIARollCount},
    {CubaRolls::Loyal, Actions::GetLoyalGetone, Actions::HideLoyalGetone, &RoreZaredRoom::CurrentLoyalCount},
};

// Null for anything that is not the take of a token, GetDiamond included; ApplyTake relies on this
// to go on to the removals.
const TokenKind* KindTakenBy(Actions action) {
    const auto found = std::ranges::find(TokenKinds, action, &TokenKind::Take);
    return found == std::end(TokenKinds) ? nullptr : &*found;
}
const TokenKind* KindRemovedBy(Actions action) {
    const auto found = std::ranges::find(TokenKinds, action, &TokenKind::Remove);
    return found == std::end(TokenKinds) ? nullptr : &*found;
}
// Only for roles with a row in TokenKinds: None, Godfather, Thief and Tramp have none.
const TokenKind& KindOf(CubaRolls role) {
    return *std::ranges::find(TokenKinds, role, &TokenKind::Role);
}

constexpr std::pair<CubaRolls, std::string_view> RollNames[] = {
    {CubaRolls::None, "None"},     {CubaRolls::Godfather, "Godfather"},
    {CubaRolls::Loyal, "Loyal"},   {CubaRolls::FBI, "FBI"},
    {CubaRolls::CIA, "CIA"},       {CubaRolls::Driver, "Driver"},
    {CubaRolls::Killer, "Killer"}, {CubaRolls::Thief, "Thief"},
    {CubaRolls::Tramp, "Tramp"},
};

// The counts 14, 1 and 0 become "14;1;0", with no separator at the end.
std::string JoinCounts(std::initializer_list<int> counts) {
    std::string text;
    for (const int count : counts) text += (text.empty() ? "" : ";") + std::to_string(count);
    return text;
}

// The names must stay in the order in which BoxText writes the counts, because the text itself
// carries no names. On failure `into` may already hold some of the entries, so the caller has to
// drop it.
bool ReadCounts(std::string_view text, std::vector<std::pair<std::string, int>>& into) {
    static constexpr const char* Names[] = {"Diamond", "Driver", "Killer", "FBI", "CIA", "Loyal"};
    const std::vector<std::string> parts = Split(text, ";");
    if (parts.size() != std::size(Names)) return false;
    for (size_t i = 0; i < parts.size(); ++i) {
        int count = 0;
        const auto [end, error] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), count);
        // The second test refuses a number followed by anything else, such as "5x".
        if (error != std::errc() || end != parts[i].data() + parts[i].size()) return false;
        into.emplace_back(Names[i], count);
    }
    return true;
}

}  // namespace

std::optional<RoreZaredRoom> NewRoom(const UserIds& passers, const std::string& godfather, const std::string& roomId) {
    const int players = static_cast<int>(passers.size()) + 1;
    if (players < FewestPlayers || players > MostPlayers) return std::nullopt;
    // With FewestPlayers at 5, a table of 7 uses row 2.
    const StartingBox& box = StartingBoxes[players - FewestPlayers];
    RoreZaredRoom room{.RoomId = roomId};
    for (const std::string& passer : passers) room.Players.push_back({.UserId = passer});
    // He goes in after all the passers; Godfather, IsLastPlayer and CatchThief count on it.
    room.Players.push_back({.Roll = CubaRolls::Godfather, .UserId = godfather});
    // Both counts start equal. Takes lower the current one, while the maximum keeps what the game
    // began with, for the second half of BoxText.
    room.MaxtDiamondCount = room.CurrentDiamond = box.Diamonds;
    room.MaxDriverRollCount = room.CurrentDriverRollCount = box.Drivers;
    room.MaxKillerRollCount = room.CurrentKillerRollCount = box.Killers;
    room.MaxFBIRollCount = room.CurrentFBIRollCount = box.FBI;
    room.MaxCIARollCount = room.CurrentCIARollCount = box.CIA;
    room.MaxLoyalCount = room.CurrentLoyalCount = box.Loyals;
    room.MaxSmoke = room.CurrentSmoke = box.Smoke;
    return room;
}

std::string_view RollName(CubaRolls roll) {
    const auto found = std::ranges::find(RollNames, roll, &std::pair<CubaRolls, std::string_view>::first);
    return found == std::end(RollNames) ? "None" : found->second;
}

// Looks for a role's name anywhere in the text, and the first in this list wins: a text with both
// "Driver" and "Loyal" gives Loyal. A text without any of them gives None.
CubaRolls GetRollByName(std::string_view text) {
    using enum CubaRolls;
    for (const CubaRolls roll : {Loyal, Killer, FBI, CIA, Driver, Tramp, Godfather, Thief}) {
        if (Contains(text, RollName(roll))) return roll;
    }
    return None;
}

// The five-player box after one diamond was taken reads "14;1;0;1;0;1/15;1;0;1;0;1": what is left,
// then what there was. GetBoxItems reads it back.
std::string BoxText(const RoreZaredRoom& r) {
    return JoinCounts({r.CurrentDiamond, r.CurrentDriverRollCount, r.CurrentKillerRollCount, r.CurrentFBIRollCount,
                       r.CurrentCIARollCount, r.CurrentLoyalCount}) +
           "/" +
           JoinCounts({r.MaxtDiamondCount, r.MaxDriverRollCount, r.MaxKillerRollCount, r.MaxFBIRollCount,
                       r.MaxCIARollCount, r.MaxLoyalCount});
}

std::string SmokeText(const RoreZaredRoom& room) {
    return std::to_string(room.CurrentSmoke) + ";" + std::to_string(room.MaxSmoke);
}

std::string WinnersText(const UserIds& winners) {
    std::string text;
    for (const std::string& winner : winners) text += winner + ";";
    return text;
}

// Splits at the first slash. A second slash would end up in the last count and make the text
// unreadable, which gives nullopt, as does a missing slash or a wrong number of counts.
std::optional<BoxCounts> GetBoxItems(std::string_view text) {
    const size_t slash = text.find('/');
    BoxCounts counts;
    if (slash == std::string_view::npos || !ReadCounts(text.substr(0, slash), counts.Current) ||
        !ReadCounts(text.substr(slash + 1), counts.Total)) {
        return std::nullopt;
    }
    return counts;
}

// The pointer leads into room.Players and is good until that vector grows or shrinks.
RoreZaredPlayer* FindPlayer(RoreZaredRoom& room, std::string_view userId) {
    const auto found = std::ranges::find(room.Players, userId, &RoreZaredPlayer::UserId);
    return found == room.Players.end() ? nullptr : &*found;
}

const RoreZaredPlayer* FindPlayer(const RoreZaredRoom& room, std::string_view userId) {
    // Casting const away is sound because the other overload only searches, and the result becomes
    // const again on return.
    return FindPlayer(const_cast<RoreZaredRoom&>(room), userId);
}

const RoreZaredPlayer& Godfather(const RoreZaredRoom& room) {
    return room.Players.back();
}

// The dead are included, unlike in GetAlivePlayers, so a caught thief is still found.
UserIds GetRollsUserId(const RoreZaredRoom& room, CubaRolls roll) {
    UserIds ids;
    for (const RoreZaredPlayer& player : room.Players) {
        if (player.Roll == roll) ids.push_back(player.UserId);
    }
    return ids;
}

UserIds GetAlivePlayers(const RoreZaredRoom& room, CubaRolls roll) {
    UserIds ids;
    for (const RoreZaredPlayer& player : room.Players) {
        if (player.Roll == roll && !player.IsKilled) ids.push_back(player.UserId);
    }
    return ids;
}

bool IsFirstPlayer(const RoreZaredRoom& room, std::string_view userId) {
    // With fewer than two players there is no passer, and the front would be the godfather
    // himself.
    return room.Players.size() >= 2 && room.Players.front().UserId == userId;
}

bool IsLastPlayer(const RoreZaredRoom& room, std::string_view userId) {
    // The one before the godfather: index 3 at a table of five.
    return room.Players.size() >= 2 && room.Players[room.Players.size() - 2].UserId == userId;
}

// Checks everything before it changes anything, so false means that the room is as it was. It does
// not end the passer's step; he may go on, within the limits below, until EndBoxStep.
bool ApplyTake(RoreZaredRoom& room, std::string_view sender, Actions action) {
    RoreZaredPlayer* player = FindPlayer(room, sender);
    if (!player) return false;
    const bool isGodfather = player->Roll == CubaRolls::Godfather;
    // The godfather takes only while the box is shown to him, and only diamonds; the others only in their own step.
    const bool holds = isGodfather
                           ? room.Stage == Step::ShowingToGodfather
                           : room.Stage == Step::Passing && room.BoxHolder == sender && !player->IsGettedItemInBox;
    if (!holds) return false;

    if (action == Actions::GetDiamond) {
        // The godfather has a fixed limit. A passer may empty the box, provided that he has not
        // taken a token.
        const bool mayTakeMore = isGodfather ? player->DiamondCount < GodfatherMostDiamonds
                                             : player->Roll == CubaRolls::None || player->Roll == CubaRolls::Thief;
        if (!mayTakeMore || room.CurrentDiamond < 1) return false;
        --room.CurrentDiamond;
        ++player->DiamondCount;
        // The first diamond makes him a thief, and that closes the tokens to him below.
        if (!isGodfather) player->Roll = CubaRolls::Thief;
        return true;
    }
    if (isGodfather) return false;
    if (const TokenKind* kind = KindTakenBy(action)) {
        if (player->Roll != CubaRolls::None || room.*kind->Current < 1) return false;
        --(room.*kind->Current);
        player->Roll = kind->Role;
        return true;
    }
    if (const TokenKind* kind = KindRemovedBy(action)) {
        // One removal in the whole game. It leaves his role alone, so he can still take something
        // for himself.
        const bool mayRemove = IsFirstPlayer(room, sender) && room.HidedGetone == CubaRolls::None;
        if (!mayRemove || room.*kind->Current < 1) return false;
        --(room.*kind->Current);
        room.HidedGetone = kind->Role;
        return true;
    }
    return false;
}

// Gives an item to a passer who took nothing, and reports it. The last passer is spared the draw
// and becomes a tramp.
ForcedItem GetRandomRoll(RoreZaredRoom& room, RoreZaredPlayer& player, Random& chance) {
    if (IsLastPlayer(room, player.UserId)) {
        player.Roll = CubaRolls::Tramp;
        return {};
    }
    // The box may hold nothing that can be drawn, for instance loyal tokens alone, so the number
    // of draws has to be bounded.
    constexpr int MostDraws = 1000;
    constexpr CubaRolls Drawn[] = {CubaRolls::FBI, CubaRolls::CIA, CubaRolls::Driver, CubaRolls::Killer};
    for (int draw = 0; draw < MostDraws; ++draw) {
        // Five equal outcomes: 0 to 3 are the kinds in Drawn, and 4 stands for diamonds. Loyal
        // tokens are never forced on anybody. A draw of something used up is simply repeated.
        const int kind = chance.Next(static_cast<int>(std::size(Drawn)) + 1);
        if (kind < static_cast<int>(std::size(Drawn))) {
            const TokenKind& token = KindOf(Drawn[kind]);
            if (room.*token.Current < 1) continue;
            --(room.*token.Current);
            player.Roll = token.Role;
            return {.Name = std::string(RollName(token.Role))};
        }
        if (room.CurrentDiamond < 1) continue;
        // With 14 diamonds left he gets from 1 to 14, so the box may be emptied.
        const int count = chance.Next(1, room.CurrentDiamond + 1);
        room.CurrentDiamond -= count;
        player.DiamondCount = count;
        player.Roll = CubaRolls::Thief;
        return {.Name = "Diamond", .Count = count};
    }
    player.Roll = CubaRolls::Tramp;
    return {};
}

namespace {

// The godfather's question to a living player, once the box is back.
bool MayAsk(const RoreZaredRoom& room, std::string_view sender, std::string_view target) {
    const RoreZaredPlayer* from = FindPlayer(room, sender);
    const RoreZaredPlayer* asked = FindPlayer(room, target);
    return room.IsStartedGame && from && from->Roll == CubaRolls::Godfather && asked && !asked->IsKilled;
}

}  // namespace

// Empty means that the request was refused; otherwise the value tells whether the target now has
// the floor.
std::optional<bool> ToggleFloor(RoreZaredRoom& room, std::string_view sender, std::string_view target) {
    if (!MayAsk(room, sender, target)) return std::nullopt;
    for (RoreZaredPlayer& player : room.Players) {
        // The target's own flag is left alone, since the flip below needs its old value: naming
        // him twice gives the floor and takes it away again. Closing the others keeps the floor
        // with one player at most.
        if (player.UserId != target) player.IsOpenedMic = false;
    }
    RoreZaredPlayer& floor = *FindPlayer(room, target);
    floor.IsOpenedMic = !floor.IsOpenedMic;
    return floor.IsOpenedMic;
}

bool MayAccuse(const RoreZaredRoom& room, std::string_view sender, std::string_view target) {
    // Accusing himself would find nothing, and would let him hold the game for ever.
    return MayAsk(room, sender, target) && sender != target;
}

// Expects that MayAccuse has agreed. The result tells whether a killer could act before the
// search: true with killers A and B and A accused, false with A as the only living killer and
// himself accused, and false with none alive.
bool Accuse(RoreZaredRoom& room, const std::string& target) {
    room.TargetOfGodfather = target;
    for (RoreZaredPlayer& player : room.Players) player.IsOpenedMic = false;
    const UserIds killers = GetAlivePlayers(room, CubaRolls::Killer);
    const bool loneKiller = killers.size() == 1 && killers.front() == target;
    return !killers.empty() && !loneKiller;
}

// A killer may strike once at each accused. The list is kept from one accusation to the next, so
// the same killer can strike again when somebody else is accused.
bool RecordKill(RoreZaredRoom& room, std::string_view sender) {
    const RoreZaredPlayer* killer = FindPlayer(room, sender);
    if (!room.IsWakeupKillerTime || !killer || killer->IsKilled || killer->Roll != CubaRolls::Killer) return false;
    const KillerInfo kill{.KillerUserId = killer->UserId, .TargetOfKillerUserId = room.TargetOfGodfather};
    const bool isRepeat = std::ranges::any_of(room.killerInfos, [&](const KillerInfo& earlier) {
        return earlier.KillerUserId == kill.KillerUserId && earlier.TargetOfKillerUserId == kill.TargetOfKillerUserId;
    });
    if (isRepeat) return false;
    room.killerInfos.push_back(kill);
    return true;
}

// Goes through all recorded kills. A killer who struck both an FBI and a CIA agent appears twice;
// PeopleResult removes such repeats.
UserIds AgentKillers(const RoreZaredRoom& room) {
    UserIds killers;
    for (const KillerInfo& kill : room.killerInfos) {
        const RoreZaredPlayer* target = FindPlayer(room, kill.TargetOfKillerUserId);
        if (target && (target->Roll == CubaRolls::FBI || target->Roll == CubaRolls::CIA)) {
            killers.push_back(kill.KillerUserId);
        }
    }
    return killers;
}

// Applies what the accused's role brings and tells the caller how to go on. A role without a case
// of its own, such as the godfather's, changes nothing.
Search SearchPockets(RoreZaredRoom& room, const std::string& target) {
    RoreZaredPlayer* accused = FindPlayer(room, target);
    if (!accused) return Search::Nothing;
    switch (accused->Roll) {
        case CubaRolls::Loyal:
            // Each pardon costs a smoke token: with one left, the first loyal accused is forgiven
            // and the next one loses the game for the godfather. The losing case changes nothing
            // in the room.
            if (room.CurrentSmoke < 1) return Search::LoyalLost;
            accused->ShowThisRollForOtherPlayers = true;
            --room.CurrentSmoke;
            return Search::LoyalForgiven;
        case CubaRolls::FBI:
        case CubaRolls::CIA: return Search::AgentWins;
        case CubaRolls::Driver:
        case CubaRolls::Killer:
        case CubaRolls::Tramp: accused->ShowThisRollForOtherPlayers = accused->IsKilled = true; return Search::Out;
        case CubaRolls::Thief: CatchThief(room, *accused); return Search::ThiefCaught;
        default: return Search::Nothing;
    }
}

// The thief's own count is kept, so it can still be shown or announced; GodfatherHasAllDiamonds
// does not add it in.
void CatchThief(RoreZaredRoom& room, RoreZaredPlayer& thief) {
    room.Players.back().DiamondCount += thief.DiamondCount;
    thief.IsKilled = thief.ShowThisRollForOtherPlayers = true;
}

bool GodfatherHasAllDiamonds(const RoreZaredRoom& room) {
    // Diamonds left in the box count as found. If he took 1 of 15 and a thief the other 14,
    // catching the thief gives 14 + 1 + 0 = 15.
    return Godfather(room).DiamondCount + room.CurrentDiamond >= AllDiamonds;
}

// Goes by role alone, so those already out of the game are among the winners too.
UserIds ThievesAndTramps(const RoreZaredRoom& room) {
    UserIds winners = GetRollsUserId(room, CubaRolls::Thief);
    const UserIds tramps = GetRollsUserId(room, CubaRolls::Tramp);
    winners.insert(winners.end(), tramps.begin(), tramps.end());
    return winners;
}

UserIds LoyalsAndGodfather(const RoreZaredRoom& room) {
    UserIds winners = GetRollsUserId(room, CubaRolls::Loyal);
    winners.push_back(Godfather(room).UserId);
    return winners;
}

// A driver wins with the player right after him. The test looks at `winners` and not at the
// growing list, so luck does not travel along a chain: with two drivers before a winning thief,
// only the nearer one is added. The godfather is checked as well, which serves a driver sitting
// last.
UserIds WithDrivers(const RoreZaredRoom& room, const UserIds& winners) {
    UserIds all = winners;
    for (size_t i = 1; i < room.Players.size(); ++i) {
        const RoreZaredPlayer& before = room.Players[i - 1];
        if (std::ranges::count(winners, room.Players[i].UserId) > 0 && before.Roll == CubaRolls::Driver) {
            all.push_back(before.UserId);
        }
    }
    return all;
}

bool IsTake(Actions action) {
    // Relies on the order of the enumerators: the diamond, the five takes and the five removals
    // run without a gap from 7 to 17.
    return action >= Actions::GetDiamond && action <= Actions::HideLoyalGetone;
}

// The first in passing order whose step has not ended, or null once all have had the box.
const RoreZaredPlayer* NextPasser(const RoreZaredRoom& room) {
    const auto next = std::ranges::find_if(room.Players, [](const RoreZaredPlayer& player) {
        return player.Roll != CubaRolls::Godfather && !player.IsGettedItemInBox;
    });
    return next == room.Players.end() ? nullptr : &*next;
}

// The whole text must be a number in range: "3" is read, while "3a", "-1", an empty text and one
// equal to StickerCount are refused.
std::optional<int> ReadSticker(std::string_view index) {
    int sticker = -1;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), sticker);
    const bool isSticker =
        error == std::errc() && end == index.data() + index.size() && sticker >= 0 && sticker < StickerCount;
    return isSticker ? std::optional(sticker) : std::nullopt;
}

// Splits the people into winners and losers for scoring. Robots appear in neither list, and a
// winner named twice is credited once.
std::pair<UserIds, UserIds> PeopleResult(const RoreZaredRoom& room, const UserIds& winners) {
    UserIds credited, losers;
    for (const std::string& winner : winners) {
        if (!IsRobotId(winner) && std::ranges::find(credited, winner) == credited.end()) credited.push_back(winner);
    }
    for (const RoreZaredPlayer& player : room.Players) {
        if (!IsRobotId(player.UserId) && std::ranges::find(credited, player.UserId) == credited.end()) {
            losers.push_back(player.UserId);
        }
    }
    return {credited, losers};
}

// Whoever has the first seat is the godfather, and only the others are shuffled, so seats do not
// give away the passing order. `bySeat` must not be empty; a number of players outside the limits
// gives nullopt.
std::optional<RoreZaredRoom> SeatRoom(const UserIds& bySeat, const std::string& roomId, Random& chance) {
    UserIds passers(bySeat.begin() + 1, bySeat.end());
    chance.Shuffle(passers);
    return NewRoom(passers, bySeat.front(), roomId);
}

// Hands the box to the next passer. False means that nobody is left and the stage has moved on to
// questioning.
bool PassBox(RoreZaredRoom& room) {
    room.Stage = Step::Passing;
    const RoreZaredPlayer* next = NextPasser(room);
    if (!next) {
        room.Stage = Step::Questioning;
        return false;
    }
    room.BoxHolder = next->UserId;
    return true;
}

// Call it only after PassBox returned true, as BoxHolder has to name a player. The result is empty
// if he took something himself, and set if he was given an item or made a tramp.
std::optional<ForcedItem> EndBoxStep(RoreZaredRoom& room, Random& chance) {
    RoreZaredPlayer& player = *FindPlayer(room, room.BoxHolder);
    room.BoxHolder.clear();
    std::optional<ForcedItem> item;
    if (player.Roll == CubaRolls::None) item = GetRandomRoll(room, player, chance);
    // Without this NextPasser would find him again, and the box would never move on.
    player.IsGettedItemInBox = true;
    return item;
}

}  // namespace pelmix::rorezared
