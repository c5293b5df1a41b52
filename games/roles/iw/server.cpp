#include "games/roles/iw/server.h"

#include <algorithm>

#include "games/kit/server/server_entry.h"
#include "games/roles/iw/descriptor.h"

namespace pelmix::iw {
namespace {

// The one timed step that runs: a speech, a wait for a choice, a night, an inquiry or the final question.
constexpr char PhaseTimer[] = "phase";
constexpr Duration MarkSpacing = 300ms;

bool AnyKIAS(const IW_Game& game) {
    return game.KIASWhithKhalaban || game.KIASWhithOutKhalaban || game.KIASWhithMoshtari;
}

AnyRecord Wrap(IW_Game view) {
    return Net_IW_Game{std::move(view)};
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<IWServer>(Descriptor(), RegisterRecords,
                                     {RouteBy(&Net_IW_Move::iW_Move, &IW_Move::RoomID, &IW_Move::UserID)});
}

void IWServer::Start() {
    const UserIds gamers = Host().Room().UserIdsWhere([](const SessionUser& user) { return !user.IsSpectator; });
    _game = Deal(Host().Room().room.Roomid, gamers, Host().GetRandom());
    // The roles are made for ten: any other number cannot be dealt.
    if (!_game) return Cancel();
    if (!Broadcast()) return;
    StartSpeech(TalkTime);
}

void IWServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* carrier = data.As<Net_IW_Move>();
    const SessionUser* member = Host().Room().GetUserById(senderID);
    if (HasEnded() || !_game || !carrier || !member || member->IsSpectator) return;
    TakeFromClient(carrier->iW_Move, senderID);
}

void IWServer::OnPlayerExited(const std::string& playerID) {
    const SessionUser* member = Host().Room().GetUserById(playerID);
    if (HasEnded() || !_game || !member || member->IsSpectator) return;
    Leave(*_game, playerID);
    // The others see the departure in the next update.
    if (_game->EndGame) Finish();
}

AnyRecord IWServer::GetCurrentGameData() {
    return _game ? AnyRecord(*_game) : AnyRecord();
}

AnyRecord IWServer::SpectatorView() {
    return _game ? Wrap(iw::SpectatorView(*_game)) : AnyRecord();
}

void IWServer::NewPhase() {
    Timers().CancelTimer(PhaseTimer);
    _waits = {};
    if (_game) _game->CanGetEmojis = false;
}

void IWServer::Wait(Duration delay, std::function<void()> then) {
    Timers().StartTimer(PhaseTimer, delay, [this, then = std::move(then)] {
        if (!HasEnded() && _game) then();
    });
}

UserIds IWServer::RoomMembers() const {
    UserIds players;
    for (const PlayerIW& player : _game->Players) players.push_back(player.UserID);
    return players;
}

bool IWServer::Broadcast(const UserIds& targets) {
    if (HasEnded() || !_game) return false;
    CheckEndGame(*_game);
    if (_game->EndGame) {
        Finish();
        return false;
    }
    SendViews(targets);
    // A receiver who has gone may have ended the game.
    return !HasEnded();
}

void IWServer::SendViews(const UserIds& targets) {
    SendToEachPlayer(targets.empty() ? RoomMembers() : targets,
                     [&](const std::string& id) { return Wrap(PlayerView(*_game, id)); });
    SendToSpectators([&] { return Wrap(iw::SpectatorView(*_game)); });
}

bool IWServer::SwapHandsHiddenFromSpectators(Random& chance) {
    return _game && DealOtherwise(*_game, "", chance);
}

std::string IWServer::ShownOfHiddenTo(const std::string& viewer) const {
    if (!_game) return "";
    const bool plays = PlayerByUser(*_game, viewer) && !IsListed(Host().Spectators(), viewer);
    return ShownOfHiddenIn(*_game, plays ? viewer : std::string(), DealOtherwise,
                           [](const IW_Game& game, const std::string& seen) -> AnyRecord {
                               return Wrap(seen.empty() ? iw::SpectatorView(game) : PlayerView(game, seen));
                           });
}

void IWServer::SendToSpecificPlayers(const UserIds& targets) {
    SendToEachPlayer(targets, [&](const std::string& id) { return Wrap(PlayerView(*_game, id)); });
}

void IWServer::Resend(const std::string& sender) {
    // Only his table is put right: the others have nothing new to see.
    IW_Game view = PlayerView(*_game, sender);
    view.NewTime = false;
    SendToEachPlayer({sender}, [&](const std::string&) { return Wrap(std::move(view)); });
}

void IWServer::Finish() {
    if (HasEnded()) return;
    BeginEnd();
    Timers().CancelAllTimers();
    SendViews({});
    if (IsDisposed()) return;
    const auto [winners, losers] = Result(*_game);
    EndGame(winners, losers);
}

// ---- Days

void IWServer::StartSpeech(Duration time) {
    NewPhase();
    _waits.InSpeech = true;
    Wait(EmojiDelay, [this, time] {
        _game->CanGetEmojis = true;
        Wait(time, [this] {
            _waits.InSpeech = false;
            _game->CanGetEmojis = false;
            _game->InChallenge = false;
            NobatChanger();
        });
    });
}

void IWServer::NobatChanger() {
    IW_Game& game = *_game;
    if (game.EndGame) return;
    if (AnyKIAS(game)) return StartKIASPhase();
    if (const int challenged = std::exchange(game.ChallengeManID, 0)) {
        if (const PlayerIW* player = PlayerByNumber(game, challenged); player && !player->IsDead) {
            game.InChallenge = true;
            SetTalkerInfo(game, player->UserID);
            game.NewTime = true;
            if (!Broadcast()) return;
            return StartSpeech(ChallengeTime);
        }
    }
    game.Nobat = NextSpeaker(game);
    if (game.Nobat != game.TalkStarter) {
        SetTalkerInfo(game, game.Nobat);
        game.NewTime = true;
        if (!Broadcast()) return;
        return StartSpeech(TalkTime);
    }
    // The day has come round.
    NewPhase();
    game.Nobat.clear();
    SetTalkerInfo(game, "");
    game.NewTime = true;
    const int day = game.State++;
    if (day != 1 && game.UsedWeaponCount != 0) {
        // A day with a shot has no night.
        ResetInfoForNewSet(game);
        game.NewTime = false;
        game.State = day;
        if (!Broadcast()) return;
        game.State = day + 1;
        return StartEstelamPhase();
    }
    game.GoNight = true;
    if (!Broadcast()) return;
    game.GoNight = false;
    if (day == 1) return StartFirstNight();
    StartNightPhase();
}

// ---- Nights

void IWServer::StartFirstNight() {
    NewPhase();
    Wait(5s, [this] { ShowMarks(0); });
}

void IWServer::ShowMarks(size_t next) {
    IW_Game& game = *_game;
    if (const std::vector<Mark> marks = FirstNightMarks(game); next < marks.size()) {
        const auto& [marked, viewers] = marks[next];
        game.Emoji = {.UserID = game.Players[marked - 1].UserID, .EmojiID = 1, .ID = marked};
        game.NewTime = false;
        SendToSpecificPlayers(viewers);
        game.Emoji = {};
        return Wait(MarkSpacing, [this, next] { ShowMarks(next + 1); });
    }
    Wait(10s, [this] {
        _game->NewTime = false;
        _game->GoDay = true;
        if (!Broadcast()) return;
        _game->GoDay = false;
        Wait(3s, [this] {
            IW_Game& game = *_game;
            game.NewTime = true;
            game.State = 3;
            SetTalkerAlgoritm(game);
            game.Nobat = game.TalkStarter;
            SetTalkerInfo(game, game.Nobat);
            if (!Broadcast()) return;
            StartSpeech(TalkTime);
        });
    });
}

void IWServer::StartNightPhase() {
    NewPhase();
    Wait(6s, [this] {
        IW_Game& game = *_game;
        const PlayerIW* raienhart = LivingByName(game, "Raienhart");
        if (game.Raienhartedissucssful || !raienhart || raienhart->Abilities <= 0) return StartVote();
        game.NewTime = true;
        game.RaienhartNobat = true;
        if (!Broadcast()) return;
        Wait(RaienhartTime, [this] { StartVote(); });
    });
}

void IWServer::StartVote() {
    IW_Game& game = *_game;
    game.RaienhartEnded = false;
    game.Voting = true;
    game.RaienhartNobat = false;
    game.NewTime = true;
    if (!Broadcast()) return;
    game.NewTime = false;
    Wait(VotingTime + 3s, [this] {
        _game->Voting = false;
        if (!Broadcast()) return;
        Wait(2s, [this] {
            IW_Game& game = *_game;
            NightVerdict(game);
            if (game.EndGame) return Finish();
            ResetInfoForNewSet(game);
            game.GoDay = true;
            if (!Broadcast()) return;
            game.GoDay = false;
            StartEstelamPhase();
        });
    });
}

void IWServer::StartEstelamPhase() {
    NewPhase();
    Wait(3s, [this] {
        IW_Game& game = *_game;
        const std::optional<InquiryInfo> inquiry = NextInquiry(game, Host().GetRandom());
        if (inquiry) {
            game.Inquiries.push_back(*inquiry);
            game.NewInquiry = true;
        }
        game.NewTime = true;
        SetTalkerAlgoritm(game);
        game.Nobat = game.TalkStarter;
        SetTalkerInfo(game, game.Nobat);
        ++game.State;
        if (AnyKIAS(game)) return StartKIASPhase();
        if (!Broadcast()) return;
        game.NewTime = false;
        if (!inquiry) return StartSpeech(TalkTime);
        Wait(10s, [this] {
            _game->NewInquiry = false;
            StartSpeech(TalkTime);
        });
    });
}

// ---- The final question

void IWServer::StartKIASPhase() {
    NewPhase();
    IW_Game& game = *_game;
    game.ReportedPlayers.clear();
    game.Nobat.clear();
    game.KIAS = true;
    game.NewTime = true;
    for (PlayerIW& player : game.Players) {
        player.Votes.clear();
        player.CanSpeak = !player.IsDead;
        player.CanListen = true;
    }
    if (!Broadcast()) return;
    Wait(KIASTime + 2s, [this] {
        IW_Game& game = *_game;
        if (game.KIASWhithOutKhalaban) {
            if (const int named = KIASFirstCount(game)) DecideBy(game, named);
        }
        if (game.EndGame) return Finish();
        for (PlayerIW& player : game.Players) player.KIASVoteTargetID = 0;
        game.KIASAgine = true;
        game.NewTime = true;
        if (!Broadcast()) return;
        game.KIASAgine = false;
        game.NewTime = false;
        Wait(KIASTime + 2s, [this] {
            IW_Game& game = *_game;
            int named = game.KIASWhithOutKhalaban ? KIASSecondCount(game) : 0;
            // The server answers for an answerer who said nothing; a vote with no majority falls to the first living.
            if (named == 0 && (game.KIASWhithKhalaban || game.KIASWhithMoshtari)) named = KIASDefaultAnswer(game);
            if (named == 0) {
                const auto first = std::ranges::find(game.Players, false, &PlayerIW::IsDead);
                named = first == game.Players.end() ? 0 : first->ID;
            }
            if (!game.EndGame) DecideBy(game, named);
            Finish();
        });
    });
}

// ---- Shots

void IWServer::StartShootTimer() {
    Wait(ShootTime + 500ms, [this] {
        _game->WaitForShooting = false;
        _game->ShooterID = 0;
        NobatChanger();
    });
}

void IWServer::StartEmergencyState() {
    Wait(3s, [this] {
        IW_Game& game = *_game;
        PlayerIW* target = PlayerByNumber(game, game.ShooterTargetID);
        // A shot that was called off goes on to the next speaker.
        if (!target) return NobatChanger();
        if (target->Wounded) {
            ResolveSecondShot(game);
            game.NewTime = true;
            if (game.EndGame) return Finish();
            return NobatChanger();
        }
        if (Is(*target, "Khalaban")) {
            CheckForHeadShootKhalaban(game);
            if (game.EndGame) return Finish();
        }
        game.Emergency = true;
        game.NewTime = true;
        SetTalkerInfo(game, target->UserID);
        if (!Broadcast()) return;
        Wait(WillTime + 3500ms, [this] {
            IW_Game& game = *_game;
            SetTalkerInfo(game, "");
            game.NewTime = false;
            game.DoctorSaveRequest = true;
            if (!Broadcast()) return;
            game.DoctorSaveRequest = false;
            _waits.DoctorAsked = true;
            WaitForDoctor(0);
        });
    });
}

void IWServer::WaitForDoctor(int second) {
    if (second < DoctorTime / 1s && _game->Emergency) return Wait(1s, [this, second] { WaitForDoctor(second + 1); });
    Wait(1s, [this] {
        IW_Game& game = *_game;
        _waits.DoctorAsked = false;
        ResolveShot(game);
        if (game.EndGame) return Finish();
        game.GoDay = true;
        game.NewTime = false;
        if (!Broadcast()) return;
        game.GoDay = false;
        Wait(2500ms, [this] { NobatChanger(); });
    });
}

// ---- Private rooms

void IWServer::StartSetGuestTimer() {
    // Half a second more than the tables show, so that none ends before the server acts.
    Wait(GuestChoiceTime + 500ms, [this] {
        _game->WaitForSetRoomTarget = false;
        _game->Room0900 = {};
        NobatChanger();
    });
}

void IWServer::StartInPrivateRoom() {
    Wait(7s, [this] {
        IW_Game& game = *_game;
        if (game.Room0900.GuestSide.empty()) {
            const PlayerIW* guest = PlayerByNumber(game, game.Room0900.GuestID);
            // The Kesler shows himself as W.
            game.Room0900.GuestSide = Is(*guest, "Kesler") ? std::string("W") : guest->Side.Str();
        }
        game.NewTime = false;
        if (!Broadcast()) return;
        Wait(Room911Time - 7s, [this] { CloseRoom(); });
    });
}

void IWServer::CloseRoom() {
    NewPhase();
    IW_Game& game = *_game;
    game.ReportedPlayers.push_back(game.Room0900.HostID);
    game.ReportedPlayers.push_back(game.Room0900.GuestID);
    game.Room0900 = {};
    game.PrivateRoom = false;
    NobatChanger();
}

// ---- Moves

void IWServer::TakeFromClient(const IW_Move& move, const std::string& senderID) {
    switch (Judge(*_game, move, senderID, _waits)) {
        case Verdict::Ignore: return;
        case Verdict::Resend: return Resend(senderID);
        case Verdict::Take: break;
    }
    IW_Game& game = *_game;
    PlayerIW& sender = *PlayerByUser(game, senderID);
    using enum PlayerMoveType;
    switch (move.Type) {
        case Room911: return PrivateRoomAction(move);
        case Shoot: return this->Shoot(move);
        case GiveChallenge:
            PlayerByNumber(game, move.TargetID)->CanChallenge = false;
            game.ChallengeManID = move.TargetID;
            game.NewTime = false;
            Broadcast();
            return;
        case Raienhart: return RaienhartGuess(game, sender, move.TargetID, move.RaienhartRole);
        case Emoji:
            game.Emoji = {.UserID = move.UserID, .EmojiID = move.EmojiID, .ID = move.ID};
            game.NewTime = false;
            if (!Broadcast()) return;
            game.Emoji = {};
            return;
        case GuessDoctor: {
            const PlayerIW* named = PlayerByNumber(game, move.TargetID);
            game.DoctorSaved = Is(*named, "Doctor") && named->Abilities >= 1;
            return;
        }
        case DoctorSave:
            game.DoctorSaved = game.DoctorSaved || move.TargetID == 2;
            game.Emergency = false;
            return;
        case ExchengeWeapon: return ExchengeWeaponStart(move);
        case Side: game.Room0900.GuestSide = move.TargetID == 1 ? "W" : move.TargetID == 2 ? "B" : "M"; return;
        case Voting: {
            std::vector<int>& votes = sender.Votes;
            if (const auto found = std::ranges::find(votes, move.TargetID); found != votes.end())
                votes.erase(found);
            else
                votes.push_back(move.TargetID);
            game.NewTime = false;
            Broadcast({senderID});
            return;
        }
        case KIAS: return SetKIASAnserws(move);
        case EndTalk:
            NewPhase();
            game.InChallenge = false;
            return NobatChanger();
        case EndRoom: game.NewTime = false; return CloseRoom();
    }
}

void IWServer::PrivateRoomAction(const IW_Move& move) {
    IW_Game& game = *_game;
    NewPhase();
    if (move.TargetID == 0) {
        SetTalkerInfo(game, "");
        game.WaitForSetRoomTarget = true;
        game.Room0900.HostID = move.ID;
        game.NewTime = true;
        if (!Broadcast()) return;
        return StartSetGuestTimer();
    }
    game.WaitForSetRoomTarget = false;
    game.Room0900.GuestID = move.TargetID;
    --PlayerByNumber(game, move.ID)->Pelak911;
    ++game.UsedPelak911Count;
    ++game.TotalRoomsUsed;
    game.NewTime = true;
    game.PrivateRoom = true;
    for (PlayerIW& player : game.Players) {
        const bool inside = player.ID == move.ID || player.ID == move.TargetID;
        player.CanSpeak = player.CanListen = inside;
    }
    if (!Broadcast()) return;
    StartInPrivateRoom();
}

void IWServer::Shoot(const IW_Move& move) {
    IW_Game& game = *_game;
    NewPhase();
    if (move.TargetID == 0) {
        SetTalkerInfo(game, "");
        game.WaitForShooting = true;
        game.ShooterID = move.ID;
        game.NewTime = true;
        if (!Broadcast()) return;
        return StartShootTimer();
    }
    game.WaitForShooting = false;
    game.ShooterTargetID = move.TargetID;
    --PlayerByNumber(game, move.ID)->Bullets;
    game.NewTime = true;
    ++game.UsedWeaponCount;
    if (!Broadcast()) return;
    StartEmergencyState();
}

void IWServer::ExchengeWeaponStart(const IW_Move& move) {
    PrivateRoomInfo& room = _game->Room0900;
    switch (move.TargetID) {
        case 1: room.ReceiverWeaponID = move.ID; break;
        case 2:
            room.GiverWeaponID = move.ID;
            if (room.ReceiverWeaponID != 0) return ReportExchange();
            // A gift that nobody has asked for is dropped.
            room.GiverWeaponID = 0;
            break;
        default: room.GiverWeaponID = room.ReceiverWeaponID = 0; break;
    }
    _game->NewTime = false;
    Broadcast({_game->Players[room.HostID - 1].UserID, _game->Players[room.GuestID - 1].UserID});
}

void IWServer::ReportExchange() {
    IW_Game& game = *_game;
    const UserIds members{game.Players[game.Room0900.HostID - 1].UserID,
                          game.Players[game.Room0900.GuestID - 1].UserID};
    const Exchange result = ExchengeWeapon(game);
    game.Room0900.CanNotExchanged = result == Exchange::Refused;
    game.Room0900.NotWeapon = result == Exchange::NoWeapon;
    game.NewTime = false;
    if (!Broadcast(members)) return;
    game.Room0900.CanNotExchanged = game.Room0900.NotWeapon = false;
}

void IWServer::SetKIASAnserws(const IW_Move& move) {
    IW_Game& game = *_game;
    if (game.KIASWhithKhalaban || game.KIASWhithMoshtari) {
        DecideBy(game, move.TargetID);
        return Finish();
    }
    PlayerByNumber(game, move.ID)->KIASVoteTargetID = move.TargetID;
    game.NewTime = false;
    Broadcast();
}

}  // namespace pelmix::iw
