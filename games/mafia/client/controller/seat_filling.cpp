/*
 * Carries a new game state over to the seats of the table. InitializeProfile puts the players in
 * order, gives each a seat with his basic data, and in a second pass copies marks, votes and team
 * signs; at the end the viewer is told what befell him. Seats outlast a state, so what belongs to
 * an earlier one stays on them unless it is cleared here. SetVotes can also be called by itself
 * for a new count, and relies on the seats already knowing who is dead.
 */
#include "games/mafia/client/controller/seat_filling.h"

#include "client/core/client_code.h"
#include "games/mafia/client/roles/catalogue.h"
#include "games/mafia/model/game.h"

namespace pelmix::mafia {
namespace {

using enum Times;
using Entry = MiniMafiaGame;

struct CopiedMark {
    Mark Shown;
    bool Entry::* Flag;
};

// The copying goes both ways: a false flag takes the mark off. A mark that an event has set, such
// as AnaBomb, is therefore lost at the next state unless the state confirms it.
constexpr CopiedMark CopiedMarks[] = {
    {Mark::Silenced, &Entry::IsSilented},
    {Mark::SilencedByPsychiatrist, &Entry::IsSilentedByPsychiatrist},
    {Mark::SilencedByNatasha, &Entry::IsaNatashaii},
    {Mark::Prison, &Entry::SendedToPrison},
    {Mark::Escorted, &Entry::IsEscorted},
    {Mark::OnTrial, &Entry::ComeToVottingWithInvestigatorShot},
    {Mark::TargetOfKane, &Entry::IsTargetOfKane},
    {Mark::Disconnected, &Entry::Disconnect},
    {Mark::Exited, &Entry::ExitGame},
    {Mark::AnaBomb, &Entry::AnaBomb},
    {Mark::MovedToDefence, &Entry::GoToDefance},
};

// These come with action codes, and last until the next state.
constexpr Mark PassingMarks[] = {
    Mark::selectedToNightTarget,
    Mark::negahbatTarget,
    Mark::Voted,
    Mark::ChallengeRequest,
    Mark::Challenging,
    Mark::Green,
    Mark::Red,
    Mark::Gun,
    Mark::TargetGun,
    Mark::Call,
};

// From the vote to the removed player's last words, the rope stays on those whom the vote singled out.
const std::initializer_list<Times> RopePhases = {
    VottingTime, DefenseTime,  VottingForRemovePlayer, Vasiat,         CoverSpecking,         TargetSpecking,
    SelectCover, SelectTarget, SelectCoverOrTarget,    CowboySpecking, JigsawTargetsSpecking, AdvancedSherifSpecking};

// Pairs a flag with its notice. The list below is searched from the top, so its order is the order
// of precedence when several flags are set.
struct Affliction {
    bool Entry::* Flag;
    const char* Notice;
};

constexpr char SilencedNotice[] = "شما سایلنت شدین! امروز امکان صحبت کردن رو ندارین";

// The viewer is told of the first that has befallen him.
constexpr Affliction Afflictions[] = {
    {&Entry::IsSilented, SilencedNotice},
    {&Entry::IsSilentedByPsychiatrist, SilencedNotice},
    {&Entry::SendedToPrison,
     "زندان شما رو رندانی کرد! تا وقتی توی زندانی تیر کسیو نمیخوری و توی فاز روز هم حق صحبت نداری"},
    {&Entry::IsEscorted, "دیشب مامور بدرقه گروگان گرفتت!\nهمه اقداماتت واسه فردا شب مسدوده"},
    {&Entry::IsaNatashaii,
     "ناتاشا سایلنتت کرد!\nامروز حق صحبت نداری، حتی توی دفاعیه هم حق صحبت نداری و به کسیم نمیتونی رای بدی"},
    {&Entry::IsHostageTaker,
     "گروگان گرفته شدی!\nدیشب گروگان گیر تو رو گروگان گرفت و همه کارایی که فردا شب انجام بدی مسدود میشه"},
    {&Entry::IamTargetOfLawyer,
     "دیشب وکیل وکالتت رو به عهده گرفت!\nامروز از رای گیری مصون هستی یعنی تو به بقیه میتونی رای بدی ولی بقیه به تو نمیتونن رای بدن"},
    {&Entry::IamTargetOfMagician,
     "شعبده باز شما رو تارگت کرد! ابیلیتی شما دیشب اجرا نشد و در صورت داشتن اسلحه از تفنگدار، نمیتوانید شلیک کنید"},
    {&Entry::BombOnMe,
     "بمب گذار بمب را روی شما قرار داد، اگر تا انتهای صحبت در روز بمب غیر فعال نشود، بمب منفجر میشود"},
    {&Entry::IamTargetOfMatador, "شما دیشب تارگت ماتادور بودید، ابیلیتی شما دیشب اجرا نشد!"},
};

// The pointers lead into gameData, so the result can be used just until that list changes.
std::vector<const Entry*> InSeatOrder(const TableState& table) {
    std::vector<const Entry*> players;
    for (const Entry& entry : table.gameData.MiniMafiaGameList) {
        if (!entry.IsGod && entry.MyRoll != Rolls::God) players.push_back(&entry);
    }
    // The viewer comes first and the order round the table is kept: A, B, C, D seen by C becomes
    // C, D, A, B. For a viewer who is not among the players, such as the moderator, the search
    // gives the end and the order stays as it is.
    if (!table.IsSee) std::ranges::rotate(players, std::ranges::find(players, table.myUserId, &Entry::UserId));
    // Cut after the turn, so that surplus players fall off the far end and not the viewer at the
    // front.
    if (players.size() > MaxSeats) players.resize(MaxSeats);
    return players;
}

void SeatPlayer(TableState& table, ProfileShower& seat, const Entry& entry) {
    // Seats are reused by position. When another player gets this one it starts afresh, or the
    // former player's marks, reaction and defence would pass to him.
    if (seat.userId != entry.UserId) seat = {.userId = entry.UserId};
    // One who has left the room keeps his name.
    const MiniProfile profile = table.Client.GetProfile(entry.UserId);
    if (profile.UserId == entry.UserId) seat.MyName = profile.Name;
    seat.MyIndex = entry.PlayerIndex;
    seat.myRoll = entry.MyRoll;
    seat.isDie = entry.IsKilled;
    // Four causes of silence fold into one flag, while CopiedMarks still gives each of them its
    // own mark.
    seat.IsSilented = entry.IsSilented || entry.IsSilentedByPsychiatrist || entry.SendedToPrison || entry.IsaNatashaii;
    seat.MagicianCanTargetMe = entry.MagicianCanTargetMe;
    seat.BombOnMe = entry.BombOnMe;
    seat.IHaveShot = entry.HaveRealRiflemanShot || entry.HaveFakeRiflemanShot;
    seat.Marker = GetTargetSprite(table.MyRoll);
    // Takes an armed tool off the seats; InitializeProfile clears its label to match.
    if (table.IsModerator()) seat.Tap = nullptr;
}

CoverState CoverOf(const TableState& table, const ProfileShower& seat) {
    // The order decides: a dead player stays killed even if the turn is his, and the current
    // speaker comes before the next one.
    if (seat.isDie) return CoverState::Killed;
    if (seat.userId == table.Nobat) return CoverState::OpenMic;
    return seat.userId == table.gameData.NextPlayerId ? CoverState::IamNext : CoverState::Idle;
}

void CopyMarks(const TableState& table, ProfileShower& seat, const Entry& entry) {
    for (const Mark mark : PassingMarks) seat.Hide(mark);
    for (const auto& [mark, flag] : CopiedMarks) seat.Set(mark, entry.*flag);
    // A sticker outlasts the state; other reactions end with it.
    if (seat.Reaction && seat.Reaction->What != Reaction::Kind::Sticker) seat.Reaction.reset();
    seat.Cover = CoverOf(table, seat);
    // Only the hostage himself sees this mark, and not on a table with IsSee set.
    seat.Set(Mark::Hostage, entry.IsHostageTaker && table.IsMe(seat.userId) && !table.IsSee);
    seat.Set(Mark::Lawyer, entry.IamTargetOfLawyer || (table.IsSee && entry.IamTargetOfLawyerCitizian));
    seat.Set(Mark::TargetOfHerbalist,
             entry.IsTargetOfHerbalist && table.IsIn({VotingForGiveTheAntidote, WaitingForHerbalistDecision}));
}

void CopyVotes(TableState& table, ProfileShower& seat, const Entry& entry, Times previousPhase) {
    if (table.gameTime != VottingTime) seat.Hide(Mark::VotSystem_2);
    if (table.gameTime != VottingForGameQuery) seat.Hide(Mark::GameQueryVote);
    if (table.gameTime != VottingForRemovePlayer) seat.Hide(Mark::Coffin);
    if (!table.IsIn(RopePhases)) seat.Hide(Mark::Rope);
    if (entry.InDefance || entry.AdjectiveTarget) seat.Set(Mark::Rope);
    // Follows the hiding above, because a high enough count puts the rope or the coffin on again.
    SetVotes(table, seat, entry.votCount);

    // Once set, the flag stays through the day, so it is dropped in the first state after the
    // night. This precedes the next test, which may set it again at once.
    if (previousPhase == Night) seat.IamInDefence = false;
    // The entry's own flag tells one who joins in the middle of a defence.
    if (entry.InDefance || (table.gameTime == DefenseTime && seat.userId == table.Nobat)) seat.IamInDefence = true;
}

void MarkTeammate(const TableState& table, ProfileShower& seat) {
    const MafiaGameDataForClinet& state = table.gameData;
    const auto bothAre = [&](Group side) {
        return !table.IsSee && GetRollGroup(table.MyRoll) == side && GetRollGroup(seat.myRoll) == side;
    };
    seat.Set(Mark::WolfTeammate, bothAre(Group::Gorgine));
    // Dozd is left out in both directions: he is not shown the team, nor is the team shown him.
    seat.Set(Mark::MafiaTeammate, bothAre(Group::Mafia) && table.MyRoll != Rolls::Dozd && seat.myRoll != Rolls::Dozd);

    const bool masonsMeet =
        !table.IsSee && table.IsIn({WakeUpFreemasonry, Night}) && IsExist(state.FreemasonryList, table.myUserId);
    // The Oshen mark also serves the freemasons. In other phases, or for a viewer who is not on
    // their list, it is cleared, and with it one that WakeOshenTeam has set.
    seat.Set(Mark::OshenTeammate, masonsMeet && IsExist(state.FreemasonryList, seat.userId));

    // The moderator is shown the leader in these four phases, Mafia players in all phases.
    const bool seesLeader = table.IsModerator()
                                ? table.IsIn({Night, SleepForWakeupGodfather, WakeUpFreemasonry, MafiaSpecking})
                                : table.IsMafia() && !table.IsSee;
    seat.Set(Mark::LeaderOfMafia, seesLeader && seat.userId == state.UOMUId.Str());
}

void TellWhatBefellMe(TableContext& ctx, const Entry& mine) {
    const auto* first = std::ranges::find_if(Afflictions, [&](const Affliction& known) { return mine.*known.Flag; });
    // The search result is tested first, so the switch is set just when there is something to
    // tell. It then keeps later states from repeating the notice, until a Night state clears it.
    if (first != std::end(Afflictions) && !std::exchange(ctx.Switches.initedShowMassageaPanel, true))
        ctx.Table.ShowMassageOnScreen_FUI(first->Notice);
    if (ctx.Table.gameTime == Night) ctx.Switches.initedShowMassageaPanel = false;
}

}  // namespace

void InitializeProfile(TableContext& ctx, Times previousPhase) {
    TableState& table = ctx.Table;
    const std::vector<const Entry*> players = InSeatOrder(table);
    std::vector<ProfileShower>& seats = table.activedProfiles;
    // This may move or drop seats, so a reference or pointer to a seat taken before must not be
    // used afterwards.
    seats.resize(players.size());
    // The votes needed depend on who is alive, so everybody is seated before anything is marked.
    for (std::size_t place = 0; place < seats.size(); ++place) SeatPlayer(table, seats[place], *players[place]);
    for (std::size_t place = 0; place < seats.size(); ++place) {
        CopyMarks(table, seats[place], *players[place]);
        CopyVotes(table, seats[place], *players[place], previousPhase);
        MarkTeammate(table, seats[place]);
    }
    ctx.Switches.ArmedGodTool.clear();
    // A state without defenders keeps the last count instead of setting it to 0.
    if (const auto defenders = std::ranges::count(players, true, &Entry::InDefance))
        table.CountOfPlayersInDefence = static_cast<int>(defenders);
    if (const Entry* mine = table.GetMyData(table.myUserId)) TellWhatBefellMe(ctx, *mine);
}

void SetVotes(TableState& table, ProfileShower& seat, int count) {
    seat.vots = count;
    // The living are counted from the seats and not from the state, so isDie must be up to date on
    // all of them.
    const auto alive = std::ranges::count(table.activedProfiles, false, &ProfileShower::isDie);
    // Marks are added here and not taken away: below the minimum the function just returns, and
    // hiding is left to CopyVotes once the phase has passed.
    if (count < GetMinVotCount(static_cast<int>(alive))) return;
    if (table.gameTime == VottingForRemovePlayer) seat.Set(Mark::Coffin);
    if (table.gameTime == VottingTime) seat.Set(Mark::Rope);
}

}  // namespace pelmix::mafia
