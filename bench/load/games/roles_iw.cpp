// IronWarden's simulated players: ten who talk briefly, shoot, open private rooms and challenge now and then, vote at
// night for one player, so that the nights decide, and answer the final question.
#include <algorithm>

#include "bench/load/games/roles.h"
#include "games/roles/iw/records.h"
#include "games/roles/iw/rules.h"

namespace pelmix::bench {
namespace {

using namespace iw;

// Before the speech that follows an inquiry, the table shows it this long; the server sends nothing when it ends.
constexpr Duration InquiryShown = 10s;
constexpr Duration InquiryMargin = 1s;
// A private room's host talks this long before he closes it.
constexpr Duration LeastInRoom = 2s;
constexpr Duration MostInRoom = 5s;

// The roles that the Raienhart may guess.
constexpr const char* GuessedRoles[] = {"Doctor", "Kertis", "Partizan", "Kesler", "Gashtapo", "MoshtariM", "MoshtariW"};

class IronwardenPlayer final : public SimulatedPlayer {
public:
    explicit IronwardenPlayer(const PlayerContext& context) : SimulatedPlayer(context) {}

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool) override {
        const auto* carrier = data.As<Net_IW_Game>();
        if (!carrier) return {};
        const IW_Game& game = carrier->iW_Game;
        Check(game);
        if (game.NewInquiry && !_view.NewInquiry) _inquiryShown = true;
        if (Question(game) != _answered) _answered.clear();
        _view = game;
        return {};
    }

    std::vector<AnyRecord> OnTick(Duration now) override {
        if (std::exchange(_inquiryShown, false)) _quietUntil = now + InquiryShown + InquiryMargin;
        if (now < _quietUntil) return {};
        const std::string question = Question(_view);
        if (question == _answered) return {};
        const PlayerIW* me = PlayerByUser(_view, Me());
        if (!me || me->IsDead || _view.EndGame) return {};
        std::optional<IW_Move> move = Decide(*me, now);
        if (!move) return {};
        _answered = question;
        move->RoomID = _view.RoomID;
        move->UserID = Me();
        move->ID = me->ID;
        move->State = _view.State;
        return {Net_IW_Move{std::move(*move)}};
    }

    // The night's guess and the Doctor's choices are shown only once the game moves on.
    bool IsAnsweredAtOnce(const AnyRecord& move) const override {
        using enum PlayerMoveType;
        const auto* sent = move.As<Net_IW_Move>();
        if (!sent) return true;
        const PlayerMoveType type = sent->iW_Move.Type;
        return type != Raienhart && type != DoctorSave && type != GuessDoctor;
    }

    bool Won() const override {
        const PlayerIW* me = PlayerByUser(_view, Me());
        const std::string& side = _view.WinSide;
        return me && _view.EndGame && !side.empty() && side != "0" && TrueSide(*me).find(side) != std::string::npos;
    }

private:
    void Check(const IW_Game& game) {
        const auto fault = [&](std::string_view what) {
            Fault(fmt::format("{}: {} was shown {}", game.RoomID, Me(), what));
        };
        const PlayerIW* me = PlayerByUser(game, Me());
        for (const PlayerIW& player : game.Players) {
            if (player.UserID == Me()) continue;
            if (!player.Name.IsNull() || !player.Side.IsNull()) fault("another player's role");
            if (!player.Votes.empty() || player.KIASVoteTargetID != 0) fault("another player's votes");
        }
        if (!game.GashtaposID.empty() && (!me || !SeesGashtapos(*me))) fault("the B team");
        const PrivateRoomInfo& room = game.Room0900;
        const bool member = me && (me->ID == room.HostID || me->ID == room.GuestID);
        if (!member && (!room.GuestSide.empty() || room.GiverWeaponID || room.ReceiverWeaponID || room.WeaponExchanged))
            fault("another pair's private room");
    }

    // What the table asks of its players now; each player answers it once.
    static std::string Question(const IW_Game& game) {
        std::string speakers;
        for (const PlayerIW& player : game.Players) speakers += player.CanSpeak ? '1' : '0';
        return fmt::format("{}|{}|{}|{}|{}|{}{}{}{}{}{}{}{}{}{}|{}|{}", game.State, game.Nobat, speakers,
                           game.ChallengeManID, game.ShooterID, game.InChallenge, game.WaitForShooting,
                           game.WaitForSetRoomTarget, game.PrivateRoom, game.Emergency, game.DoctorSaveRequest,
                           game.Voting, game.RaienhartNobat, game.KIAS, game.KIASAgine, game.ShooterTargetID,
                           game.Room0900.GuestID);
    }

    std::vector<int> LivingOthers(const PlayerIW& me) const {
        std::vector<int> ids;
        for (const PlayerIW& player : _view.Players) {
            if (!player.IsDead && player.ID != me.ID) ids.push_back(player.ID);
        }
        return ids;
    }

    std::optional<IW_Move> Decide(const PlayerIW& me, Duration now) {
        using enum PlayerMoveType;
        const IW_Game& game = _view;
        const std::vector<int> others = LivingOthers(me);
        if (others.empty()) return {};
        if (game.KIAS) {
            const bool answers = game.KIASWhithOutKhalaban || me.ID == game.KIASWitheManID;
            if (!answers || !_thought.IsDone(Question(game), now, _random)) return {};
            return IW_Move{.TargetID = _random.Pick(others), .Type = KIAS};
        }
        if (game.Voting) {
            // The votes gather on the first living player, who votes for the next, so that the nights decide.
            if (!me.Votes.empty() || !_thought.IsDone(Question(game), now, _random)) return {};
            return IW_Move{.TargetID = others.front(), .Type = Voting};
        }
        if (game.RaienhartNobat) {
            if (!Is(me, "Raienhart") || me.Abilities < 1 || !_thought.IsDone(Question(game), now, _random)) return {};
            return IW_Move{
                .TargetID = _random.Pick(others), .Type = Raienhart, .RaienhartRole = _random.Pick(GuessedRoles)};
        }
        if (game.Emergency) {
            if (game.DoctorSaveRequest) {
                if (!Is(me, "Doctor") || me.Abilities < 1 || !_thought.IsDone(Question(game), now, _random)) return {};
                return IW_Move{.TargetID = _random.Next(1, 3), .Type = DoctorSave};
            }
            // The shot player names whom he takes for the Doctor during his last words.
            if (me.ID != game.ShooterTargetID || !_thought.IsDone(Question(game), now, _random)) return {};
            return IW_Move{.TargetID = _random.Pick(others), .Type = GuessDoctor};
        }
        if (game.ShooterTargetID != 0) return {};
        if (game.PrivateRoom) {
            // The host closes the room after a short talk; the guest leaves it to him.
            if (me.ID != game.Room0900.HostID || !_room.IsDone(Question(game), now, _random)) return {};
            return IW_Move{.Type = EndRoom};
        }
        if (game.WaitForSetRoomTarget) {
            if (me.ID != game.Room0900.HostID || !_thought.IsDone(Question(game), now, _random)) return {};
            return IW_Move{.TargetID = _random.Pick(others), .Type = Room911};
        }
        if (game.WaitForShooting) {
            if (me.ID != game.ShooterID || !_thought.IsDone(Question(game), now, _random)) return {};
            return IW_Move{.TargetID = _random.Pick(others), .Type = Shoot};
        }
        // A speech: by day, his, with nothing else under way.
        if (game.State % 2 == 0 || !me.CanSpeak || !_talk.IsDone(Question(game), now, _random)) return {};
        if (game.Nobat != Me() || game.InChallenge) return IW_Move{.Type = EndTalk};
        return Speech(me, others);
    }

    // The buttons of his speech: mostly he ends it.
    IW_Move Speech(const PlayerIW& me, const std::vector<int>& others) {
        using enum PlayerMoveType;
        const IW_Game& game = _view;
        std::vector<int> challenged;
        for (const int id : others) {
            if (PlayerByNumber(game, id)->CanChallenge) challenged.push_back(id);
        }
        const double roll = _random.NextDouble();
        if (roll < 0.1 && me.Bullets >= 1 && game.UsedWeaponCount <= 1) return {.Type = Shoot};
        if (roll < 0.2 && me.Pelak911 >= 1 && game.UsedPelak911Count <= 1) return {.Type = Room911};
        if (roll < 0.3 && game.ChallengeManID == 0 && !challenged.empty())
            return {.TargetID = _random.Pick(challenged), .Type = GiveChallenge};
        return {.Type = EndTalk};
    }

    IW_Game _view;
    std::string _answered;
    bool _inquiryShown = false;
    Duration _quietUntil{};
    Thought _thought{500ms, 3s};
    Thought _talk{1s, 4s};
    Thought _room{LeastInRoom, MostInRoom};
};

}  // namespace

BenchGame IronwardenBenchGame() {
    return {.Key = GameKey,
            .People = PlayerCount,
            .Weight = 2,
            // The room starts by itself once its ten are ready; it has no settings.
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<IronwardenPlayer>(context); },
            .TickPeriod = RoleTick};
}

}  // namespace pelmix::bench
