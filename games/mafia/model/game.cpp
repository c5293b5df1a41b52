/*
 * Answers questions about the seats of one game and makes the changes that touch several seats or
 * lists at once. Lookups scan `RollList` in seat order and hand back pointers into it, so what a
 * caller writes through them changes the game itself. Role changes, spider webs and vote resets
 * work on the same seats, while open prompts live in a list of their own, keyed by code and user.
 */
#include "games/mafia/model/game.h"

#include <utility>

namespace pelmix::mafia {
namespace {

// `Seats` is deduced as const or not, so one search yields `Roll*` or `const Roll*`, null when no
// seat passes.
template <class Seats, class Test>
auto* FirstSeat(Seats& seats, Test test) {
    const auto found = std::ranges::find_if(seats, test);
    return found == seats.end() ? nullptr : &*found;
}

template <class Test>
int CountSeats(const std::vector<Roll>& seats, Test test) {
    return static_cast<int>(std::ranges::count_if(seats, test));
}

// Works on a copy, so the original seat stays as it was. Everything is carried over except the
// user id and these two flags.
Roll CopyFor(Roll role, std::string userId) {
    role.UserID = std::move(userId);
    role.IsComenToDefence = false;
    role.IsTargetOfKanes = false;
    return role;
}

}  // namespace

// Integer division rounds down: 12 living players need 5 votes, 9 and 8 both need 4, and 7 need 3.
// The floor of 1 keeps zero votes from ever being enough.
int GetMinVotCount(int alivePlayers) {
    constexpr int LargeTable = 9;
    return alivePlayers >= LargeTable ? (alivePlayers - 1) / 2 : std::max(1, alivePlayers / 2);
}

// Only the night and freemason times fall back to the defaults when they are zero or negative; the
// others are stored as given, zero included.
MafiaGame::MafiaGame(std::string roomId, const ReciveTimes& times)
    : RoomId(std::move(roomId)),
      SpeekTime(times.SpeekTime),
      ChallengeTime(times.ChallengeTime),
      DefenceTime(times.DefenceTime),
      VottingTime(times.VottingTime),
      VasiatTime(times.Vasiat),
      NightTime(times.Night > 0 ? times.Night : ReciveTimes{}.Night),
      FreemasonTime(times.Freemason > 0 ? times.Freemason : ReciveTimes{}.Freemason) {}

Roll* MafiaGame::GetRoll(std::string_view userId) {
    // `as_const` selects the const overload; without it this would call itself forever.
    return const_cast<Roll*>(std::as_const(*this).GetRoll(userId));
}

const Roll* MafiaGame::GetRoll(std::string_view userId) const {
    return FirstSeat(RollList, [&](const Roll& seat) { return seat.UserID == userId; });
}

Roll* MafiaGame::GetRoll(Rolls name) {
    return const_cast<Roll*>(std::as_const(*this).GetRoll(name));
}

const Roll* MafiaGame::GetRoll(Rolls name) const {
    return FirstSeat(RollList, [&](const Roll& seat) { return seat.Name == name; });
}

// Life is part of the test, so a dead holder in an earlier seat does not hide a living one further
// on, as it can in `GetRoll`.
Roll* MafiaGame::GetAliveRoll(Rolls name) {
    return FirstSeat(RollList, [&](const Roll& seat) { return seat.Name == name && seat.IsAlive(); });
}

Roll* MafiaGame::GetPlayer(std::string_view userId) {
    return const_cast<Roll*>(std::as_const(*this).GetPlayer(userId));
}

const Roll* MafiaGame::GetPlayer(std::string_view userId) const {
    const Roll* seat = GetRoll(userId);
    return seat && !seat->IsModerator() ? seat : nullptr;
}

bool MafiaGame::IsExistRoll(Rolls name, bool onlyAlive) const {
    return std::ranges::any_of(RollList,
                               [&](const Roll& seat) { return seat.Name == name && (seat.IsAlive() || !onlyAlive); });
}

int MafiaGame::GetCountOfRoll(Rolls name) const {
    return CountSeats(RollList, [&](const Roll& seat) { return seat.Name == name; });
}

int MafiaGame::GetCount(Group group) const {
    return CountSeats(RollList, [&](const Roll& seat) { return seat.group == group; });
}

int MafiaGame::AlivePlayersCount() const {
    return CountSeats(RollList, &Roll::IsLivingPlayer);
}

int MafiaGame::AlivePlayersCount(Group group) const {
    return CountSeats(RollList, [&](const Roll& seat) { return seat.group == group && seat.IsAlive(); });
}

std::vector<Roll*> MafiaGame::GetAlivePlayers() {
    std::vector<Roll*> players;
    for (Roll& seat : RollList) {
        if (seat.IsLivingPlayer()) players.push_back(&seat);
    }
    return players;
}

std::string MafiaGame::GetUserIdByRollName(Rolls name) const {
    const Roll* seat = GetRoll(name);
    return seat ? seat->UserID : std::string();
}

bool MafiaGame::CheckRobotExist() const {
    return std::ranges::any_of(RollList, &Roll::IsRobot);
}

UserIds MafiaGame::UserIdsOf(Rolls name) const {
    return UserIdsWhere([&](const Roll& seat) { return seat.Name == name; });
}

// The search starts at `atLeast`: with 3, scores of 2, 5 and 5 give both fives, while 1 and 2 give
// an empty list, since no seat equals 3. `score` runs twice for each seat and must answer the same
// both times.
UserIds MafiaGame::UserIdsWithMost(const std::function<int(const Roll&)>& score, int atLeast) const {
    int most = atLeast;
    for (const Roll& seat : RollList) most = std::max(most, score(seat));
    return UserIdsWhere([&](const Roll& seat) { return score(seat) == most; });
}

bool MafiaGame::IsPlayerValidForTurn(const Roll* seat) {
    return seat && seat->IsLivingPlayer() && !seat->IsSilenced() && !seat->IsOnThePrison && !seat->IsDizziness &&
           !seat->SilentedByGod;
}

// `exchange` raises the flag and returns its old value, so a second call in the same night adds
// nothing. The flag has to be lowered again before another night can count.
void MafiaGame::BeginNight() {
    if (!std::exchange(IsNightCounted, true)) ++CurrentNight;
}

// Mason membership is kept by user id and does not move with a copied seat, so it is added here;
// no id is taken off. Without a swap the source keeps its role, and two seats then hold it.
void MafiaGame::ChangePlayerRole(Roll& source, Roll& target, bool isSwap) {
    const bool sourceIsMason = IsExist(FreemasonryList, source.UserID);
    const bool targetIsMason = IsExist(FreemasonryList, target.UserID);
    if (sourceIsMason && !targetIsMason) FreemasonryList.push_back(target.UserID);
    if (isSwap && targetIsMason && !sourceIsMason) FreemasonryList.push_back(source.UserID);

    // Must be copied before the source is overwritten, or a swap would hand the target its own
    // role back.
    Roll forTarget = CopyFor(source, target.UserID);
    if (isSwap) {
        source = CopyFor(target, source.UserID);
    } else {
        // The source may be dead, so the target is explicitly set alive with one health. In a
        // swap, health and death marks travel with the roles instead.
        forTarget.ExitInGame = false;
        forTarget.Health = 1;
        forTarget.IsKilledWithNato = false;
    }
    target = std::move(forTarget);
}

// Webs stay in the list and are not followed from one to the next: if P is tied to Q and Q to R, a
// pull on P kills P and Q but not R.
bool MafiaGame::PullSpiderWebs(const std::string& userId, bool marksSpider) {
    bool pulled = false;
    for (const auto& web : SpiderTargets) {
        if (web.Target_1 != userId && web.Target_2 != userId) continue;
        pulled = true;
        for (Roll& seat : RollList) {
            if (marksSpider && seat.UserID == web.SpiderUserId) seat.HasUsedSpiderAbilitySuccessfully = true;
            if (seat.UserID == web.Target_1 || seat.UserID == web.Target_2) seat.Kill();
        }
    }
    return pulled;
}

void MafiaGame::ResetVotes() {
    SetForAll(&Roll::VotCount, 0);
    SetForAll(&Roll::KillingInVottingCount, 0);
    SetForAll(&Roll::IsVottedInVotting, false);
    SetForAll(&Roll::IsComedToVotting, false);
}

void MafiaGame::ResetVotSystem_2() {
    VotSystem_2_Targets.clear();
    for (const Roll& seat : RollList) VotSystem_2_Targets.push_back({seat.UserID, {}});
}

void MafiaGame::OpenPrompt(AdditionalAction code, std::string userId, std::string subjectId) {
    // Leaves at most one open prompt for a code and user, with the newest subject. It has to run
    // before `userId` is moved from.
    ClosePrompt(code, userId);
    Prompts.push_back({code, std::move(userId), std::move(subjectId)});
}

// The pointer goes into `Prompts`, so do not keep it across a call that opens or closes a prompt.
const Prompt* MafiaGame::FindPrompt(AdditionalAction code, std::string_view userId) const {
    const auto found =
        std::ranges::find_if(Prompts, [&](const Prompt& open) { return open.Code == code && open.UserId == userId; });
    return found == Prompts.end() ? nullptr : &*found;
}

// `userId` must not view a string held in `Prompts`, because erasing moves the entries while the
// test still reads it. Closing what is not open does nothing.
void MafiaGame::ClosePrompt(AdditionalAction code, std::string_view userId) {
    std::erase_if(Prompts, [&](const Prompt& open) { return open.Code == code && open.UserId == userId; });
}

void MafiaGame::ClosePrompts(AdditionalAction code) {
    std::erase_if(Prompts, [&](const Prompt& open) { return open.Code == code; });
}

}  // namespace pelmix::mafia
