/*
 * Makes the copy of a game that one viewer is shown, and deals the hidden parts of a game anew.
 * Both views start from the same copy of public fields, so a new field of IW_Game stays at its
 * default for everybody until it is copied by name; a player's view then adds his own secrets from
 * the full game. DealOtherwise works on the game itself: it changes in place what the viewer is
 * not meant to know and leaves a player's own role alone. Whenever roles move, the B team's list
 * must be built again from them.
 */
#include "games/roles/iw/views.h"

#include <utility>
#include <vector>

#include "protocol/game_types.h"

namespace pelmix::iw {
namespace {

// What anybody may know; a field left out keeps its new value.
IW_Game BaseCopy(const IW_Game& game) {
    IW_Game view;
    view.RoomID = game.RoomID;
    view.VotingStarter = game.VotingStarter;
    view.RaienhartKilledID = game.RaienhartKilledID;
    view.GoDay = game.GoDay;
    view.GoNight = game.GoNight;
    view.RaienhartNobat = game.RaienhartNobat;
    view.RaienhartEnded = game.RaienhartEnded;
    view.Nobat = game.Nobat;
    view.Voting = game.Voting;
    view.State = game.State;
    view.Emergency = game.Emergency;
    view.PrivateRoom = game.PrivateRoom;
    view.NewTime = game.NewTime;
    view.TalkStarter = game.TalkStarter;
    view.Emoji = game.Emoji;
    view.UsedWeaponCount = game.UsedWeaponCount;
    view.UsedPelak911Count = game.UsedPelak911Count;
    view.DoctorSaveRequest = game.DoctorSaveRequest;
    view.ChallengeManID = game.ChallengeManID;
    view.InChallenge = game.InChallenge;
    view.ShooterID = game.ShooterID;
    view.ShooterTargetID = game.ShooterTargetID;
    view.WaitForShooting = game.WaitForShooting;
    view.ManagerWeaponCount = game.ManagerWeaponCount;
    view.WaitForSetRoomTarget = game.WaitForSetRoomTarget;
    // Who is in the room is seen by all; what they show and hand over only by the two of them.
    view.Room0900.HostID = game.Room0900.HostID;
    view.Room0900.GuestID = game.Room0900.GuestID;
    view.Inquiries = game.Inquiries;
    view.NewInquiry = game.NewInquiry;
    view.WinSide = game.WinSide;
    view.EndGame = game.EndGame;
    view.KIAS = game.KIAS;
    view.KIASAgine = game.KIASAgine;
    view.KIASWhithKhalaban = game.KIASWhithKhalaban;
    view.KIASWhithOutKhalaban = game.KIASWhithOutKhalaban;
    view.KIASWhithMoshtari = game.KIASWhithMoshtari;
    view.KIASWitheManID = game.KIASWitheManID;
    view.KIASTarget = game.KIASTarget;
    view.ReportedPlayers = game.ReportedPlayers;
    // Entries keep the order of game.Players, which PlayerView counts on to find one by number.
    // Role, Votes and KIASVoteTargetID stay at their defaults here.
    for (const PlayerIW& player : game.Players) {
        PlayerIW entry;
        entry.UserID = player.UserID;
        entry.ID = player.ID;
        entry.IsDead = player.IsDead;
        entry.CanSpeak = player.CanSpeak;
        entry.CanListen = player.CanListen;
        entry.CanChallenge = player.CanChallenge;
        entry.Wounded = player.Wounded;
        view.Players.push_back(std::move(entry));
    }
    return view;
}

}  // namespace

IW_Game PlayerView(const IW_Game& game, const std::string& viewer) {
    IW_Game view = BaseCopy(game);
    const PlayerIW* own = PlayerByUser(game, viewer);
    // A viewer who does not play in this game gets what the spectators get.
    if (!own) return view;
    // Numbers start at 1 and follow the order of the list, so player 3 is at index 2.
    PlayerIW& entry = view.Players[own->ID - 1];
    // Assigns the Role part alone; the fields that BaseCopy filled are not touched.
    static_cast<Role&>(entry) = *own;
    entry.Votes = own->Votes;
    entry.KIASVoteTargetID = own->KIASVoteTargetID;
    if (SeesGashtapos(*own)) view.GashtaposID = game.GashtaposID;
    if (own->ID == game.Room0900.HostID || own->ID == game.Room0900.GuestID) view.Room0900 = game.Room0900;
    return view;
}

IW_Game SpectatorView(const IW_Game& game) {
    return BaseCopy(game);
}

namespace {

bool InBTeam(const PlayerIW& player) {
    return Is(player, "Gashtapo") || Is(player, "Raienhart");
}

// Builds the list from the roles as they now stand, so it must run after a swap. If players 2 and
// 7 are the team and 7 swaps roles with 4, the list becomes 2, 4.
void ListBTeam(IW_Game& game) {
    game.GashtaposID.clear();
    for (const PlayerIW& player : game.Players) {
        if (InBTeam(player)) game.GashtaposID.push_back(player.ID);
    }
}

// Two living robots swap roles: nobody has been shown either.
bool DealForSpectators(IW_Game& game, Random& chance) {
    // The final question names its answerer to all.
    if (game.KIASWhithKhalaban || game.KIASWhithMoshtari || game.KIASWhithOutKhalaban) return false;
    // The first night's marks name roles to their viewers one by one: a role swapped between a mark and the check of
    // what it told would be judged by the new deal.
    if (game.State == 2) return false;
    // These pointers lead into game.Players, which must not grow or shrink while they are in use.
    std::vector<PlayerIW*> hidden;
    for (PlayerIW& player : game.Players) {
        if (IsRobotId(player.UserID) && !player.IsDead) hidden.push_back(&player);
    }
    if (hidden.size() < 2) return false;
    PlayerIW& one = *hidden[chance.Next(static_cast<int>(hidden.size()))];
    PlayerIW& other = *hidden[chance.Next(static_cast<int>(hidden.size()))];
    // Both draws are from the whole list and may hit the same robot. Nothing is dealt then, and
    // the caller is told so.
    if (&one == &other) return false;
    // Only the roles change places; number, user and life stay with the seat.
    std::swap(static_cast<Role&>(one), static_cast<Role&>(other));
    ListBTeam(game);
    return true;
}

}  // namespace

bool DealOtherwise(IW_Game& game, const std::string& viewer, Random& chance) {
    if (viewer.empty()) return DealForSpectators(game, chance);
    const PlayerIW* own = PlayerByUser(game, viewer);
    if (!own) return false;
    const bool knowsTeam = SeesGashtapos(*own);
    if (game.Emoji.EmojiID == 1) {
        const PlayerIW* marked = PlayerByNumber(game, game.Emoji.ID);
        // Judged before any role is swapped below, while the marked player still holds the role he
        // was marked with.
        const bool sees = Is(*own, "Kertis") || (knowsTeam && marked && Is(*marked, "Kesler"));
        // Moves the mark to the next number and wraps at the end: 1 becomes 2, and PlayerCount
        // becomes 1, so the result is still a player's number.
        if (!sees) game.Emoji.ID = game.Emoji.ID % PlayerCount + 1;
    }
    const int ownId = own->ID;
    if (ownId != game.Room0900.HostID && ownId != game.Room0900.GuestID) {
        PrivateRoomInfo& room = game.Room0900;
        // Each change is sure to differ from the old value, whatever that was.
        room.GuestSide += "W";
        ++room.GiverWeaponID;
        ++room.ReceiverWeaponID;
        room.WeaponExchanged = !room.WeaponExchanged;
    }
    std::vector<PlayerIW*> others;
    for (PlayerIW& player : game.Players) {
        if (player.ID == ownId) continue;
        // One more vote makes the list differ even where it was empty.
        player.Votes.push_back(player.ID);
        ++player.KIASVoteTargetID;
        others.push_back(&player);
    }
    for (std::size_t one = 0; one < others.size(); ++one) {
        for (std::size_t other = one + 1; other < others.size(); ++other) {
            PlayerIW& a = *others[one];
            PlayerIW& b = *others[other];
            // Skips a pair whose swap would move a team member where the viewer knows the team,
            // and a pair with equal roles, whose swap would change nothing. The first pair left is
            // swapped and the search ends.
            if ((knowsTeam && InBTeam(a) != InBTeam(b)) || (a.Name == b.Name && a.Side == b.Side)) continue;
            std::swap(static_cast<Role&>(a), static_cast<Role&>(b));
            ListBTeam(game);
            return true;
        }
    }
    // With no pair to swap, the others' votes have still been changed above.
    return true;
}

}  // namespace pelmix::iw
