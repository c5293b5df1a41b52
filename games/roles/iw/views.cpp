#include "games/roles/iw/views.h"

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
    if (!own) return view;
    PlayerIW& entry = view.Players[own->ID - 1];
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

}  // namespace pelmix::iw
