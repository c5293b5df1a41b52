// ShadowCouncil's simulated players: five who nominate, talk in turn, vote and legislate from the messages that their
// tables are sent, and two overseers who watch, and once ask to see the roles.
#include <algorithm>

#include "bench/load/games/roles.h"
#include "games/roles/shadowcouncil/records.h"
#include "games/roles/shadowcouncil/rules.h"
#include "platform/text/strings.h"

namespace pelmix::bench {
namespace {

using namespace shadowcouncil;

// Two overseers, then the fewest players that a game takes.
constexpr int People = OverseerSeats + FewestPlayers;

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

// A message passes through OnGameData, which never sends a move itself: Follow stores at most one
// pending question in _asked, and OnTick sends the answer once the thought on it is done. The
// members hold what earlier messages told him, so messages must be handled in the order they
// arrive.
class ShadowCouncilPlayer final : public SimulatedPlayer {
public:
    // Roles go by seat number: seats below OverseerSeats watch, and the rest play. The room from
    // the context serves until a message names one.
    explicit ShadowCouncilPlayer(const PlayerContext& context)
        : SimulatedPlayer(context), _room(context.RoomId), _overseer(context.Seat < OverseerSeats) {}

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool) override {
        const auto* carrier = data.As<Net_ShadowCouncil>();
        if (!carrier || !carrier->serverData) return {};
        const ServerData& message = *carrier->serverData;
        if (!message.roomId.empty()) _room = message.roomId;
        // A message without a player list leaves the last one standing. Overwriting it with an
        // empty list would make IsAlive call everybody dead and leave nobody to nominate.
        if (!message.clientInfos.empty()) _players = message.clientInfos;
        // Check comes before Follow because it judges the message against the president and
        // chancellor learnt from earlier ones, and Follow may change both.
        Check(message);
        Tell(message);
        Follow(message);
        return {};
    }

    // His answer waits until he has thought, and goes only if he is still asked it.
    std::vector<AnyRecord> OnTick(Duration now) override {
        if (!_asked || !_thought.IsDone(_asked->Question, now, _random)) return {};
        // The exchange empties the slot as it takes the request, so one question gets one answer
        // even though ticks go on. Room and sender are filled in here rather than in Ask, so that
        // the latest room is used.
        ClientData request = std::exchange(_asked, std::nullopt)->Request;
        request.roomId = _room;
        request.clientId = Me();
        return {Net_ShadowCouncil{.clientData = std::move(request)}};
    }

    // The votes are counted, and shown, once the last is in.
    bool IsAnsweredAtOnce(const AnyRecord& move) const override {
        const auto* sent = move.As<Net_ShadowCouncil>();
        return !sent || !sent->clientData || sent->clientData->action != ClientAction::Vote;
    }

private:
    // Question is the key that the thought is timed by and is not sent; Request still lacks its
    // room and client until OnTick adds them.
    struct Asked {
        std::string Question;
        ClientData Request;
    };

    // Both offices are compared with the last ones announced. They start empty, and the chancellor
    // is emptied again with each new president, so cards that come before the matching
    // announcement count as a fault too.
    void Check(const ServerData& message) {
        const auto fault = [&](std::string_view what) { Fault(fmt::format("{}: {} was sent {}", _room, Me(), what)); };
        using enum ServerAction;
        switch (message.action) {
            case ModShowRoles:
                if (!_overseer) fault("every role");
                break;
            case PresidentRules:
            case BoardActionExamine:
            case InvestigationResult:
                if (_president != Me()) fault("what only the president may see");
                break;
            case ChancellorRules:
                if (_chancellor != Me()) fault("the chancellor's cards");
                break;
            default: break;
        }
    }

    // What the server tells players and overseers alike, in the part that it tells them alike.
    void Tell(const ServerData& message) {
        using enum ServerAction;
        constexpr ServerAction Told[] = {PresidentSelected, ChancellorSelected, VotingStarted, ElectionResult,
                                         RuleApproved,      BoardAction,        Chaos,         Execution,
                                         VetoEnabled,       VetoRequested,      VetoResponded, NextPresidentSelection,
                                         GameEnded};
        if (std::ranges::find(Told, message.action) == std::end(Told)) return;
        // The line holds the code, the first string and the flag. The other strings stay out of
        // it, among them the chancellor's id, which comes in stringData2.
        AddToStory(
            fmt::format("{} {} {}", static_cast<int>(message.action), message.stringData.Str(), message.boolData));
    }

    // What every message tells him, and the one that asks him something.
    void Follow(const ServerData& message) {
        using enum ServerAction;
        const std::string text = message.stringData.Str();
        switch (message.action) {
            case InitialData:
                // The flag is set as he asks, not when the roles arrive, so a repeated InitialData
                // brings no second request.
                if (_overseer && !_sawRoles)
                    Ask("roles", {.action = ClientAction::ModeratorAction, .stringData = "Roles"});
                _sawRoles = true;
                return;
            case PresidentSelected:
                _president = text;
                // No chancellor stands until the next ChancellorSelected. All the fields here must
                // be set before Nominate, which reads the president and both term limits from
                // them.
                _chancellor.clear();
                _lastPresident = message.stringData2.Str();
                _lastChancellor = message.stringData3.Str();
                _vetoAsked = false;
                if (_president == Me()) Nominate();
                return;
            case ChancellorSelected: _chancellor = message.stringData2.Str(); return;
            case TalkPhaseStarted: return Talk(message);
            case AskConfirmChancellor:
                return Ask("confirm", {.action = ClientAction::ConfirmChancellor, .boolData = _random.Chance(0.85)});
            case VotingStarted:
                // Somebody missing from the player list counts as dead here, and does not vote.
                if (!IsAlive(Me())) return;
                return Ask("vote", {.action = ClientAction::Vote, .boolData = _random.Chance(0.6)});
            case PresidentRules: return Ask("discard", {.action = ClientAction::DisposeRule, .stringData = Pick(text)});
            case ChancellorRules:
                // The hand is kept because the choice after a refused veto is made from it, long
                // after this message is gone.
                _hand = text;
                // He may ask for a veto when the flag is set, and at most once under each
                // president. The early return matters: a second Ask would replace the veto request
                // with the enactment.
                if (message.boolData && !_vetoAsked && _random.Chance(0.3)) {
                    _vetoAsked = true;
                    return Ask("veto", {.action = ClientAction::VetoRequest});
                }
                return Ask("enact", {.action = ClientAction::ApproveRule, .stringData = Pick(_hand)});
            case VetoRequested:
                if (text != Me()) return;
                return Ask("answer veto", {.action = ClientAction::VetoResponse, .boolData = _random.Chance(0.5)});
            case VetoResponded:
                // A refused veto leaves the chancellor his cards, and nothing else asks him for them.
                if (message.stringData.IsNull() || message.boolData || _chancellor != Me()) return;
                return Ask("enact after veto", {.action = ClientAction::ApproveRule, .stringData = Pick(_hand)});
            case BoardActionExecute:
                return Ask("execute", {.action = ClientAction::Execute, .stringData = _random.Pick(LivingOthers())});
            case BoardActionInvestigate: {
                std::vector<std::string> candidates = LivingOthers();
                // The array names those who may not be picked. If it covers all the living others,
                // nothing is asked.
                if (message.stringArray)
                    std::erase_if(candidates, [&](const std::string& id) { return Holds(*message.stringArray, id); });
                if (candidates.empty()) return;
                return Ask("investigate",
                           {.action = ClientAction::Investigate, .stringData = _random.Pick(candidates)});
            }
            case BoardActionSelectNextPresident:
                return Ask("elect",
                           {.action = ClientAction::SelectPresident, .stringData = _random.Pick(LivingOthers())});
            case GameEnded:
                // The array lists the winners' ids; without one he has not won. Dropping the
                // pending question keeps a late answer from going out after the end.
                _won = message.stringArray && Holds(*message.stringArray, Me());
                _asked.reset();
                return;
            default: return;
        }
    }

    // A talk phase: he asks for the floor once, and gives it back after a few words.
    void Talk(const ServerData& message) {
        const std::string event = message.stringData.Str();
        if (_overseer || !IsAlive(Me())) return;
        // Talk events arrive as the names of enum values, so they are compared as text. Another
        // player's turn to speak matches neither branch.
        if (event == EnumName(TalkPhaseEvent::Started)) {
            if (_random.Chance(0.6)) Ask("floor", {.action = ClientAction::RequestTalkTurn});
        } else if (event == EnumName(TalkPhaseEvent::SpeakerStarted) && message.stringData2.Str() == Me()) {
            Ask("speech", {.action = ClientAction::EndTalkTurn});
        }
    }

    // The president names a chancellor whom the term limits allow.
    void Nominate() {
        // The game's own MayNominate decides, on a council rebuilt from what this player has been
        // told. Clients keep the order of _players, and the president is given as an index into
        // that same order.
        Council council;
        for (const ClientInfoData& info : _players) council.clients.push_back({.id = info.id, .alive = info.isAlive});
        council.president = IndexOf(council, _president);
        council.lastPresident = _lastPresident;
        council.lastChancellor = _lastChancellor;
        std::vector<std::string> eligible;
        for (int i = 0; i < static_cast<int>(council.clients.size()); ++i) {
            if (MayNominate(council, i)) eligible.push_back(council.clients[i].id);
        }
        if (eligible.empty()) return;
        Ask("nominate", {.action = ClientAction::SelectChancellor, .stringData = _random.Pick(eligible)});
    }

    // Each question is new, so that his thought on it starts afresh.
    void Ask(std::string_view question, ClientData request) {
        // There is one slot, so a new question replaces an unanswered one. The number keeps
        // repeats apart: a vote asked as the third question is "vote 3", and one asked as the
        // seventh is "vote 7".
        _asked = Asked{fmt::format("{} {}", question, ++_questions), std::move(request)};
    }

    // The answer is a card's position, not its name: for "a,b,c" the count is 3 and the result is
    // "0", "1" or "2". The lower bound of 1 keeps the range from being empty when there are no
    // cards.
    std::string Pick(const std::string& cards) {
        const int count = static_cast<int>(Split(cards, ",").size());
        return std::to_string(_random.Next(std::max(count, 1)));
    }

    bool IsAlive(const std::string& id) const {
        return std::ranges::any_of(_players, [&](const ClientInfoData& p) { return p.id == id && p.isAlive; });
    }

    // The ids are returned as a fresh list, which the investigation may thin out without touching
    // _players.
    std::vector<std::string> LivingOthers() const {
        std::vector<std::string> ids;
        for (const ClientInfoData& player : _players) {
            if (player.isAlive && player.id != Me()) ids.push_back(player.id);
        }
        return ids;
    }

    std::string _room;
    const bool _overseer;
    std::vector<ClientInfoData> _players;
    // All ids but _hand, which is the chancellor's last cards as sent, separated by commas.
    std::string _president, _chancellor, _lastPresident, _lastChancellor, _hand;
    bool _vetoAsked = false;
    bool _sawRoles = false;
    std::optional<Asked> _asked;
    // It is not reset when a game ends, so a question in the next game cannot repeat an old key.
    int _questions = 0;
    Thought _thought{500ms, 3s};
};

}  // namespace

// The tick period is essential here, since all of this player's moves leave from OnTick; without
// ticks he would listen and never answer.
BenchGame ShadowCouncilBenchGame() {
    return {.Key = GameKey,
            .People = People,
            .Weight = 2,
            // The seats are not all taken, so the room's maker, an overseer, starts it.
            .StartedByHand = true,
            // The form's one switch, a friendly game, left off.
            .Settings = [](Net_primaryRoom&) {},
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<ShadowCouncilPlayer>(context); },
            .TickPeriod = RoleTick};
}

}  // namespace pelmix::bench
