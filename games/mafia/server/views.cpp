/*
 * Builds what each viewer is told about the game and broadcasts it. A public view is made once
 * from the shared state, then copied for each seat, and the copy gets that viewer's secrets;
 * spectators receive the public one. A broadcast looks for a winner, runs the upkeep, sends the
 * views and then the reminders, and closes the game if it was won. The same pieces build a single
 * view without sending or changing anything, and a further function re-deals two hidden roles to
 * produce a game that one viewer should not be able to tell from the real one.
 */
#include "games/mafia/server/views.h"

#include <fmt/core.h>

#include <cmath>

#include "games/mafia/server/abilities/availability.h"
#include "games/mafia/server/day/turn_order.h"
#include "games/mafia/server/end_of_game.h"
#include "games/mafia/server/secrets.h"
#include "games/mafia/server/upkeep.h"
#include "platform/text/numbers.h"

namespace pelmix::mafia {
namespace {

using View = MafiaGameDataForClinet;

// The length shown when the caller gives none. A phase not listed here shows 0 unless its own code
// passes the seconds.
float UsualSeconds(const MafiaGame& game) {
    switch (game.GameTime) {
        case Times::Day: return game.SpeekTime;
        case Times::VottingTime: return game.VottingTime * (game.VotSystem_2 ? SecondSystemTurns : 1);
        case Times::DefenseTime: return game.DefenceTime;
        case Times::Night: return game.NightTime;
        case Times::VottingForRemovePlayer: return ChangeNobatForRemovePlayerTime;
        case Times::VottingForRemovePlayer_Investigator: return RemoveingTimeForDefenceForInInvestigator;
        case Times::ShakeHands: return ShakeHandsTime;
        case Times::ChallengeTime: return game.ChallengeTime;
        case Times::VottingForGameQuery: return GetGameQueryTime;
        case Times::SelectCoverOfTargetOfNamaiandeh: return SelectCoverOfTargetOfNamaiandehTime;
        case Times::Vasiat: return game.VasiatTime;
        case Times::SelectNamaiandeh_1: return SelectNamaiandehTime;
        case Times::SleepForWakeupGodfather: return SleepForWakeupGodfatherAfterSelectNamaiandeh;
        case Times::Namaiandeh_1_Speak:
        case Times::Namaiandeh_2_Speak: return SpeechNamaiandehTime;
        case Times::SpeakSelectCoverOfTargetOfNamaiandeh: return SpeakSelectCoverOfTargetOfNamaiandehTime;
        case Times::SpeakTargetOfNamaiandeh: return SpeakTargetOfNamaiandehTime;
        case Times::WakeUpFreemasonry: return game.FreemasonTime;
        default: return 0;
    }
}

// Each kind of vote keeps its own count, and the phase decides which is shown. Outside these
// phases it is 0, so votes left over from an earlier one do not appear.
int VotesShown(const MafiaGame& game, const Roll& player) {
    switch (game.GameTime) {
        case Times::VottingTime:
        case Times::Triple_Voting: return player.VotCount;
        case Times::VottingForRemovePlayer: return player.KillingInVottingCount;
        case Times::VottingForRemovePlayer_Investigator: return player.investigatorVotCount;
        case Times::Architect_DuelVoting:
            // The duel's votes are kept on the game and not on the seats, so they are matched by
            // id. Anyone but the two duellists shows 0.
            if (player.UserID == game.ArchitectDuelPlayer1Id) return game.ArchitectDuel_Player1VotCount;
            return player.UserID == game.ArchitectDuelPlayer2Id ? game.ArchitectDuel_Player2VotCount : 0;
        default: return 0;
    }
}

// A seat as everybody sees it.
MiniMafiaGame PublicEntry(const MafiaGame& game, const Connected& connected, const Roll& player, int seatNumber) {
    // The first gun given to this seat decides, so at most one of the two gun flags below is set.
    const auto gun = std::ranges::find(game.riflemanGivedGuns, player.UserID, &RiflemanTargetsData::Target);
    const bool hasGun = gun != game.riflemanGivedGuns.end();
    const bool isOnTrial =
        player.ComeToVottingWithInvestigatorShot || player.IsInArchitectDuel || player.IsInTripleTalk;
    // The role is withheld from all but the moderator's entry. SeatView fills in what a viewer may
    // know, so a new field belongs here only if spectators may see it too.
    return {
        .AdjectiveTarget = player.IAmAdjectiveTarget,
        .RoomId = game.RoomId,
        .UserId = player.UserID,
        .GoToDefance = player.MoveToDefenceByGodAbility,
        .AnaBomb = !player.AnaBomb.empty(),
        .InDefance = player.IsComenToDefence,
        .NoLaywerTarget = player.PreviousNightIsTargetOfLawyer,
        .MyRoll = player.IsModerator() ? Rolls::God : Rolls::None,
        .IsKilled = !player.IsAlive(),
        .IsInTheVotting = player.VotCount >= game.GetMinVotCount(),
        .IsaNatashaii = player.IsNatashaii,
        .Disconnect = !connected(player.UserID),
        .ExitGame = player.ExitInGame,
        .HaveFakeRiflemanShot = hasGun && gun->IsFakeWeapon,
        .HaveRealRiflemanShot = hasGun && !gun->IsFakeWeapon,
        .ComeToVottingWithInvestigatorVot = isOnTrial,
        .IsSilented = player.IsSilented,
        .SendedToPrison = player.IsOnThePrison,
        .IsEscorted = player.IsEscorted,
        .IsHostageTaker = player.IsGetHostage,
        .IsSilentedByPsychiatrist = player.IsSilentedByPsychiatrist,
        .votCount = VotesShown(game, player),
        .ComeToVottingWithInvestigatorShot = isOnTrial || player.ComeToRemoveingPlayerWithInvestigator ||
                                             player.SecendDefenceInVottingWithInvestigatorShot,
        .IsGod = player.IamGod,
        .IamTargetOfLawyer = player.IamTargetOfLawyer,
        .IamTargetOfLawyerCitizian =
            game.GameTime == Times::DefenseTime && player.IsComenToDefence && player.IamTargetOfLawyerCitizian,
        .PlayerIndex = seatNumber,
        .IamTargetOfMagician = player.IamTargetOfMagician,
        .MagicianCanTargetMe = !player.MagicianCanNotTargetMe && !player.MatadorCanNotTargetMe,
        .BombOnMe = player.BombOnMe,
        .ShaughterTarget = player.IamTargetOfShaughter,
        .IamTargetOfMatador = player.IamTargetOfMatador,
        .IsTargetOfKane = player.IsTargetOfKanes,
        .IsTargetOfHerbalist = player.ITargetOfHerbalist,
        .SelectedAdjective = player.SelectedAdjective,
        .SelectedNamaiandeh = player.SelectedNamaiandeh,
        .IHaveArchitectCard = player.IHaveArchitectCard,
    };
}

void ShowResult(View& view, const MafiaGame& game, Group winner) {
    // One "role|id|score;" group for each seat, in seat order, whether the player lived or not.
    for (const Roll& seat : game.RollList) {
        view.DataForShowRollsAfterEndGame += fmt::format("{}|{}|{};", GetRollName(seat.Name), seat.UserID, seat.PScore);
    }
    view.IsMafiaWin = winner == Group::Mafia;
    view.IsCitizenWin = winner == Group::Citizen;
    view.isGorgineWin = winner == Group::Gorgine;
    view.isGroup3Win = winner == Group::Group3;
    // Group3 covers several lone roles, so the winning group does not yet name the winner; the
    // role must also be found in the game. If another side won, all four flags stay false.
    const auto wonAs = [&](Rolls role) { return view.isGroup3Win && game.IsExistRoll(role, true); };
    view.IsKillerWin = wonAs(Rolls::Killer);
    view.isZudiakWin = wonAs(Rolls::Zudiak);
    view.isSherlockWin = wonAs(Rolls::Sherlock);
    view.isJacSparowWin = wonAs(Rolls::JackSparrow);
}

// What anybody may know. Every view starts from this and adds its viewer's secrets, so none can leak by oversight.
View PublicView(const MafiaGame& game, const Connected& connected, const std::string& nextPlayer, float seconds) {
    // The timer takes the caller's seconds from 1 upwards and the phase's usual length below that:
    // 12.7 shows as 12, while 0 or 0.5 falls back to UsualSeconds.
    View view{
        .SuperChallengeMode = game.SuperChallengeMode,
        .IpAddress = game.IpAddress,
        .Port = game.Port,
        .PlayersComeToInvestorDefence = game.PlayersComeToInvestorDefence,
        .PlayersComeJigsawRoom = game.JigsawTargets,
        .RiflemanTargetsDatas = game.RiflemanTargetsDatas,
        .AllRollsInRoom = game.AllRollsInRoom,
        .GameTime = game.GameTime,
        .CurrentNight = game.CurrentNight,
        .TimerFilling = WholeSeconds(seconds >= 1 ? seconds : UsualSeconds(game)),
        .SoundSystemIndex = game.SoundSystemIndex,
        .Nobat = game.Nobat,
        .RoomID = game.RoomId,
        .IsFirstNight = game.IsFirstNight,
        .IsFirstDay = game.IsFirstDay,
        .isChallenge = game.IsChallenge,
        .DayCount = game.CurrentDay,
        .DuelMode = game.duelMode,
        .NextPlayerId = nextPlayer == AutoNextPlayer ? GetNextPlayerUserIdAfterMe(game, game.Nobat) : nextPlayer,
        .OnlyShowGroupOfRollWhenGetGameQuery = game.OnlyShowGroupOfRollWhenGetGameQuery,
        .VotSystem_2 = game.VotSystem_2,
        .UOMUId = game.IsFirstDay ? Text() : Text(""),
        .senario = game.GameSenario,
    };
    // The game keeps this list parallel to the seats, as DealOtherwise relies on. Sent unsorted,
    // it would tell everyone who holds which role.
    std::ranges::sort(view.AllRollsInRoom);
    if (game.GameTime == Times::AdjectiveFiringTime || game.GameTime == Times::GodfatherSelectSortGunTime) {
        view.AdjectiveTargetList = game.UserIdsWhere(&Roll::IAmAdjectiveTarget);
    }
    int seatNumber = 0;
    // Entries stand in the order of RollList, one for each seat, and are numbered from 1. SeatView
    // finds a player's entry by that position, so none may be skipped or moved.
    for (const Roll& player : game.RollList)
        view.MiniMafiaGameList.push_back(PublicEntry(game, connected, player, ++seatNumber));
    return view;
}

bool AreKnownTeammates(const MafiaGame& game, const Roll& viewer, const Roll& player) {
    if (viewer.group != player.group) return false;
    // This side know one another from the start. Citizens and the third group fall through to the
    // last line, which admits the Mafia alone.
    if (viewer.group == Group::Gorgine) return true;
    // The Mafia meet when the first day is over. Hannibal's purchase counts as a meeting too, even
    // while the first day is still marked.
    const bool haveMet = !game.IsFirstDay || game.GameTime == Times::Hannibal_PurchaseNight ||
                         game.GameTime == Times::Hannibal_OfferResponse;
    // Both must share the secrets, so a mafioso who is kept out of them neither sees the others
    // nor is seen by them.
    return viewer.IsMafia() && haveMet && SharesMafiaSecrets(&viewer) && SharesMafiaSecrets(&player);
}

UserIds ExcludedTargets(const MafiaGame& game, const Roll& viewer) {
    constexpr int DaysOfShortBan = 2;
    const bool bansLapse =
        viewer.IsOneOf({Rolls::Escort, Rolls::Lawyer, Rolls::Natasha, Rolls::Saqi, Rolls::HostageTaker});
    UserIds excluded;
    for (const ShotSystem2Data& entry : viewer.NotSelectUsersForTarget) {
        // For the roles above, a ban with number 3 holds on days 3 and 4 and is gone on day 5. For
        // other roles it does not lapse. The entry itself stays with the player, and only the view
        // leaves it out.
        if (!bansLapse || game.CurrentDay < entry.number + DaysOfShortBan) excluded.push_back(entry.TargetId);
    }
    return excluded;
}

// These flags tell which of the Mafia's roles are alive or dead.
void AddMafiaSecrets(View& view, const MafiaGame& game) {
    // On the first day the public value stays, since the id would point to a teammate whom the
    // viewer has not met.
    if (!game.IsFirstDay) view.UOMUId = GetMafiaImportancy(game);
    view.ActiveNatoii = CheckActiveNatoii(game);
    view.ActiveNegotiatir = CheckActiveNegotiatir(game);
    view.ActiveSodagari = CheckActiveSodagari(game);
    view.ActiveYakuzai = CheckActiveYakuzai(game);
    view.ActiveMardeGhaviShot = CheckActiveMardeGhaviShot(game);
    view.ActiveLoverShot = CheckActiveLoverShot(game);
    view.ActiveYaghi = CheckActiveYaghi(game);
}

// The view comes in by value, so each viewer writes his secrets into his own copy and the next one
// starts again from the public view.
View SeatView(View view, const MafiaGame& game, const Roll& viewer) {
    view.UserId = viewer.UserID;
    view.MyRoll = viewer.Name;
    view.RollsDozd = viewer.RollsDozd;
    view.IsGettedChallengeToday = viewer.IsGettedChallengeToday;
    // A finished game gives everyone the moderator's sight, and the loop below then opens all the
    // roles.
    view.IsGod = viewer.IsModerator() || game.IsFinishedGame;
    view.CountOfTarget = GetCountOfTarget(game, viewer);
    view.CanUseAbility = CanUseAbility(game, viewer);
    view.NotSelectUsersForTarget = ExcludedTargets(game, viewer);
    // The number of queries left is sent only while he can use them, so the field also tells him
    // that it is his time.
    if (view.CanUseAbility && viewer.Name == Rolls::Bulletproof) view.additional = std::to_string(viewer.gameQuery);
    if (viewer.IsModerator() || IsExist(game.FreemasonryList, viewer.UserID))
        view.FreemasonryList = game.FreemasonryList;
    if (SharesMafiaSecrets(&viewer)) AddMafiaSecrets(view, game);

    for (std::size_t seat = 0; seat < game.RollList.size(); ++seat) {
        const Roll& player = game.RollList[seat];
        MiniMafiaGame& entry = view.MiniMafiaGameList[seat];
        // Compares addresses, so `viewer` must be the element of RollList itself. With a copy no
        // seat would match, and the player would not be shown his own role.
        entry.IsMainPlayer = &player == &viewer;
        if (entry.IsMainPlayer || view.IsGod || AreKnownTeammates(game, viewer, player)) entry.MyRoll = player.Name;
        // Asks for the moderator himself and not for view.IsGod, so the end of the game opens the
        // roles but not the stocks of guns.
        if (entry.IsMainPlayer || viewer.IsModerator()) {
            entry.RiflemanFakeShotCount = player.Rifleman_FakeGunsCount;
            entry.RiflemanRealShotCount = player.Rifleman_RealGunsCount;
        }
    }
    return view;
}

}  // namespace

int WholeSeconds(float seconds) {
    // The fraction is cut off before rounding: 12.9 gives 12, where rounding alone would give 13.
    return RoundToInt(std::trunc(seconds));
}

MafiaGameDataForClinet ViewOf(const MafiaGame& game, const Connected& connected, const std::string& viewer) {
    // No caller's timer is at hand here, so the 0 makes the view show the phase's usual length,
    // and the next player is worked out from the current turn.
    View view = PublicView(game, connected, AutoNextPlayer, 0);
    // The result shows from the broadcast that found it.
    if (const std::optional<Group> winner = FindWinner(game); winner && game.IsFinishedGame)
        ShowResult(view, game, *winner);
    // An empty id, or one without a seat, gets the spectator's view.
    const Roll* seat = viewer.empty() ? nullptr : game.GetRoll(viewer);
    if (seat) return SeatView(std::move(view), game, *seat);
    view.IsSpectator = true;
    return view;
}

// Swaps two roles that the viewer cannot see, and returns true if his view should be the same
// before and after. The swap is made in the game passed in, and the last check comes after it, so
// on false the game may already be changed. It is meant for a game that can be thrown away, not
// one being played.
bool DealOtherwise(MafiaGame& game, const std::string& viewer, Random& chance) {
    const Roll* seen = viewer.empty() ? nullptr : game.GetRoll(viewer);
    // Nothing is hidden from the moderator, or from anybody once the game is finished, so there is
    // no pair to swap.
    if (game.IsFinishedGame || (seen && seen->IsModerator())) return false;
    // Two whose roles he does not see, alike in what everybody sees of them: living or not, gone or not.
    // One who shares the Mafia's secrets knows what its roles can still do, before they have met.
    const bool knowsMafia = seen && SharesMafiaSecrets(seen);
    const auto hidden = [&](const Roll& player) {
        return &player != seen && !player.IsModerator() && !(seen && AreKnownTeammates(game, *seen, player)) &&
               !(knowsMafia && player.IsMafia());
    };
    std::vector<std::size_t> others;
    for (std::size_t seat = 0; seat < game.RollList.size(); ++seat) {
        if (hidden(game.RollList[seat])) others.push_back(seat);
    }
    if (others.size() < 2) return false;
    const std::size_t first = chance.Pick(others);
    // Taking the first seat out of the list makes sure that the second pick is a different one.
    std::erase(others, first);
    const std::size_t second = chance.Pick(others);
    Roll& one = game.RollList[first];
    Roll& other = game.RollList[second];
    if (one.IsAlive() != other.IsAlive() || one.ExitInGame != other.ExitInGame) return false;
    // Only what belongs to the role changes hands. Life, votes and marks stay with the seat,
    // because they are public or were earned there.
    std::swap(one.Name, other.Name);
    std::swap(one.group, other.group);
    std::swap(one.Rifleman_FakeGunsCount, other.Rifleman_FakeGunsCount);
    std::swap(one.Rifleman_RealGunsCount, other.Rifleman_RealGunsCount);
    // The list of roles can be shorter than the list of seats, so both places must exist before
    // they are swapped.
    if (std::max(first, second) < game.AllRollsInRoom.size())
        std::swap(game.AllRollsInRoom[first], game.AllRollsInRoom[second]);
    // The lodge goes with the roles, where he is not of it.
    if (!(seen && IsExist(game.FreemasonryList, seen->UserID))) {
        // If one of the two is a member, the other takes his place in the list; if both are, they
        // trade places and the membership stays the same. A viewer who belongs to the lodge sees
        // this list, so for him it is left as it is.
        for (std::string& member : game.FreemasonryList) {
            if (member == one.UserID || member == other.UserID)
                member = member == one.UserID ? other.UserID : one.UserID;
        }
    }
    // Neither may become one whom he knows, as a teammate whom he has met.
    return hidden(one) && hidden(other);
}

void SendDataToClinet(MafiaContext& ctx, const std::string& nextPlayer, float seconds) {
    if (ctx.IsOver()) return;
    MafiaGame& game = ctx.Game;
    // A death in the upkeep counts only at the next broadcast.
    const std::optional<Group> winner = FindWinner(game);
    // Set before any view is built, because SeatView reads it to open the roles. It is worked out
    // anew at each broadcast.
    game.IsFinishedGame = winner.has_value();
    // Has to come before the public view, so that the deaths and takeovers it causes are shown in
    // this broadcast.
    RunUpkeep(ctx);

    View view = PublicView(game, [&](const std::string& id) { return ctx.Room.IsConnected(id); }, nextPlayer, seconds);
    if (winner) ShowResult(view, game, *winner);
    for (const Roll& viewer : game.RollList) {
        // One who has left can only come back as a spectator.
        if (!viewer.ExitInGame) ctx.Out.SendView(SeatView(view, game, viewer), viewer.UserID);
    }
    // Marked after the loop, since the seats' views are copies of this one and would carry the
    // mark along. The view is not needed again, so it is moved out.
    view.IsSpectator = true;
    ctx.Out.SendToSpectators(std::move(view));

    SendReminders(ctx);
    // Comes last, so the players and the spectators have been sent the result before the game is
    // closed.
    if (winner) EndGame(ctx, *winner);
}

}  // namespace pelmix::mafia
