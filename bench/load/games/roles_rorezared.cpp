// RoreZared's simulated players: the godfather takes from the box and then accuses, one player after another, until the
// game is decided; each passer takes from the box as it comes to him; a killer may kill the accused.
#include <algorithm>

#include "bench/load/games/roles.h"
#include "games/bluffing/rorezared/records.h"
#include "games/bluffing/rorezared/rules.h"
#include "platform/text/strings.h"

namespace pelmix::bench {
namespace {

using namespace rorezared;

constexpr int People = 5;  // The fewest that play: a godfather and four passers.
// The godfather questions a while before he accuses.
// More than the search of the last accused takes, which an accusation would cut short.
constexpr Duration LeastQuestioning = 2s;
constexpr Duration MostQuestioning = 4s;

// The tokens that a passer may take or put aside, with the box text's names.
struct Token {
    const char* Name;
    Actions Take;
    Actions Remove;
};
constexpr Token Tokens[] = {
    {"Driver", Actions::GetDriverGetone, Actions::HideDriverGetone},
    {"Killer", Actions::GetKillerGetone, Actions::HideKillerGetone},
    {"FBI", Actions::GetFBIGetone, Actions::HideFBIGetone},
    {"CIA", Actions::GetCIAGetone, Actions::HideCIAGetone},
    {"Loyal", Actions::GetLoyalGetone, Actions::HideLoyalGetone},
};

int CountOf(const std::vector<std::pair<std::string, int>>& counts, std::string_view name) {
    const auto found = std::ranges::find(counts, name, &std::pair<std::string, int>::first);
    return found == counts.end() ? 0 : found->second;
}

class RoreZaredPlayer final : public SimulatedPlayer {
public:
    explicit RoreZaredPlayer(const PlayerContext& context) : SimulatedPlayer(context), _room(context.RoomId) {}

    // What a player takes from the box, or puts aside, is answered by the box's next step.
    bool IsAnsweredAtOnce(const AnyRecord& move) const override {
        const auto* sent = move.As<Net_RoreZaredGame>();
        if (!sent) return true;
        const Actions action = sent->RoreZaredGameData.Action;
        return action < Actions::GetDiamond || action > Actions::HideLoyalGetone;
    }

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool) override {
        const auto* carrier = data.As<Net_RoreZaredGame>();
        if (!carrier) return {};
        const RoreZaredAction& action = carrier->RoreZaredGameData;
        if (!action.RoomId.empty()) _room = action.RoomId;
        if (!action.IsFullData) Tell(action);
        if (action.IsFullData && !action.Players.empty()) TakeView(action);
        switch (action.Action) {
            case Actions::ShowBoxToGodfather:
                if (!action.TargetId.empty() && !IsGodfather()) Fault("the box shown to the godfather");
                if (IsGodfather()) return GodfatherTakes(action.TargetId);
                return {};
            case Actions::SendBox:
                if (action.TargetId != Me() && !action.SenderId.empty()) Fault("the box in another's hands");
                if (action.TargetId == Me() && action.IsFullData) return PasserTakes(action.SenderId);
                return {};
            case Actions::StartedGame:
            case Actions::ContinueGame:
                _accuseAt.reset();
                _mayAccuse = IsGodfather();
                return {};
            case Actions::WakeupKiller:
                if (_random.Chance(0.5)) return {Send(Actions::KilledByKiller, action.TargetId)};
                return {};
            case Actions::EndGame:
                _won = Contains(action.TargetId, Me() + ";");
                _mayAccuse = false;
                return {};
            default: return {};
        }
    }

    // The godfather's questioning.
    std::vector<AnyRecord> OnTick(Duration now) override {
        if (!_mayAccuse) return {};
        if (!_accuseAt) {
            _accuseAt = now + std::chrono::duration_cast<Duration>(
                                  _random.NextDouble(ToSeconds(LeastQuestioning), ToSeconds(MostQuestioning)) * 1s);
            // He gives somebody the floor first.
            const std::vector<std::string> asked = Accusable(false);
            if (asked.empty()) return {};
            return {Send(Actions::Mic, _random.Pick(asked))};
        }
        if (now < *_accuseAt) return {};
        _mayAccuse = false;
        // Those whose pockets are still unknown first.
        std::vector<std::string> accused = Accusable(true);
        if (accused.empty()) accused = Accusable(false);
        if (accused.empty()) return {};
        return {Send(Actions::GodWantsDiamonds, _random.Pick(accused))};
    }

private:
    // The events that the server tells every player alike, apart from the views that it makes for each.
    void Tell(const RoreZaredAction& event) {
        using enum Actions;
        constexpr Actions Told[] = {StartedGame, Sticker, OpenMic, CloseMic, KillThef, ContinueGame, EndGame};
        if (std::ranges::find(Told, event.Action) == std::end(Told)) return;
        AddToStory(fmt::format("{} {} {}", static_cast<int>(event.Action), event.TargetId, event.SenderId));
    }

    void Fault(std::string_view what) { SimulatedPlayer::Fault(fmt::format("{} was shown {}", Me(), what)); }

    void TakeView(const RoreZaredAction& view) {
        _players = view.Players;
        for (const MiniMafiaCubaPlayer& player : _players) {
            if (player.UserId == Me() && player.Roll != CubaRolls::None) _role = player.Roll;
            const bool shown = player.UserId == Me() || player.ShowThisRollForOtherPlayers;
            if (!shown && player.DiamondCount != 0) Fault("another player's diamonds");
        }
    }

    bool IsGodfather() const { return _role == CubaRolls::Godfather; }

    std::vector<std::string> Accusable(bool unknownOnly) const {
        std::vector<std::string> ids;
        for (const MiniMafiaCubaPlayer& player : _players) {
            if (player.UserId == Me() || player.IsKilled || player.Roll == CubaRolls::Godfather) continue;
            if (!unknownOnly || !player.ShowThisRollForOtherPlayers) ids.push_back(player.UserId);
        }
        return ids;
    }

    AnyRecord Send(Actions action, const std::string& target = "") const {
        return Net_RoreZaredGame{{.RoomId = _room, .Action = action, .TargetId = target, .SenderId = Me()}};
    }

    std::vector<AnyRecord> GodfatherTakes(const std::string& boxText) {
        const std::optional<BoxCounts> box = GetBoxItems(boxText);
        if (!box) return {};
        const int most = std::min(GodfatherMostDiamonds, CountOf(box->Current, "Diamond"));
        std::vector<AnyRecord> takes(_random.Next(most + 1), Send(Actions::GetDiamond));
        return takes;
    }

    // As he taps the box: the first passer may first put one token aside; then diamonds, a token, or nothing, in
    // which case the server gives him something.
    std::vector<AnyRecord> PasserTakes(const std::string& boxText) {
        const std::optional<BoxCounts> box = GetBoxItems(boxText);
        if (!box) return {};
        std::vector<std::pair<std::string, int>> left = box->Current;
        std::vector<AnyRecord> moves;
        const auto count = [&](std::string_view name) -> int& {
            return std::ranges::find(left, name, &std::pair<std::string, int>::first)->second;
        };
        const auto available = [&] {
            std::vector<const Token*> tokens;
            for (const Token& token : Tokens) {
                if (CountOf(left, token.Name) > 0) tokens.push_back(&token);
            }
            return tokens;
        };
        const bool first =
            std::ranges::any_of(_players, [&](const auto& p) { return p.UserId == Me() && p.IsFirstPlayer; });
        if (first && _random.Chance(0.5)) {
            if (const auto tokens = available(); !tokens.empty()) {
                const Token& aside = *_random.Pick(tokens);
                --count(aside.Name);
                moves.push_back(Send(aside.Remove));
            }
        }
        const double choice = _random.NextDouble();
        if (const int diamonds = CountOf(left, "Diamond"); choice < 0.3 && diamonds > 0) {
            moves.insert(moves.end(), _random.Next(1, std::min(diamonds, 3) + 1), Send(Actions::GetDiamond));
        } else if (const auto tokens = available(); choice < 0.9 && !tokens.empty()) {
            moves.push_back(Send(_random.Pick(tokens)->Take));
        }
        return moves;
    }

    std::string _room;
    CubaRolls _role = CubaRolls::None;
    std::vector<MiniMafiaCubaPlayer> _players;
    bool _mayAccuse = false;
    std::optional<Duration> _accuseAt;
};

}  // namespace

BenchGame RoreZaredBenchGame() {
    return {.Key = GameKey,
            .People = People,
            .Weight = 4,
            // A room of five is not full, so its maker starts it.
            .StartedByHand = true,
            // The form's one switch, a friendly game, left off.
            .Settings = [](Net_primaryRoom&) {},
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<RoreZaredPlayer>(context); },
            .TickPeriod = RoleTick};
}

}  // namespace pelmix::bench
