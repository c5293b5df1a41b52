/*
 * Holds the rules of the game as functions over a Council, and the speaking queue of the talk
 * phase; nothing here sends messages or keeps time. Deal builds the Council from the role table,
 * the board and the deck, and the other functions read it or change it in place as rounds go by.
 * Admits is the gate for a player's request, weighing sender, status and argument together, while
 * FindWin judges the state after a change. Seats are indices into game.clients with -1 for nobody,
 * so the order of the clients must not change during a game. Chance comes in through the Random
 * argument.
 */
#include "games/roles/shadowcouncil/rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pelmix::shadowcouncil {
namespace {

// Together 17 cards. Enacted ones do not return to the deck, so pile and discards shrink as the
// game goes on.
constexpr int InitialFascistRules = 11;
constexpr int InitialLiberalRules = 6;
// Below this many living players the last president may be nominated again.
constexpr int TermLimitFrom = 6;

// Spells out a role table by letters; a letter other than O, F or C becomes a liberal, which is
// how 'L' works.
std::vector<Role> Roles(std::initializer_list<char> letters) {
    std::vector<Role> roles;
    for (const char letter : letters) {
        switch (letter) {
            case 'O': roles.push_back(Role::Overlord); break;
            case 'F': roles.push_back(Role::Fascist); break;
            case 'C': roles.push_back(Role::Communist); break;
            default: roles.push_back(Role::Liberal); break;
        }
    }
    return roles;
}

}  // namespace

// The overlord belongs to the fascist party, so tests by party include him, and those that single
// him out must look at the role.
Party PartyOf(Role role) {
    switch (role) {
        case Role::Fascist:
        case Role::Overlord: return Party::Fascist;
        case Role::Communist: return Party::Communist;
        case Role::SocialistDeputy: return Party::Socialist;
        case Role::Liberal: break;
    }
    return Party::Liberal;
}

// ---- Talk queue

void TalkPhaseManager::Reset(const std::vector<Client>& players) {
    // Gives the listed players, and nobody else, a fresh allowance. An id without an entry is
    // later refused by MaySpeak and TryEnqueue.
    _queue.clear();
    _turnsUsed.clear();
    _timeLeft.clear();
    _currentSpeaker = {};
    for (const Client& player : players) {
        _turnsUsed[player.id] = 0;
        _timeLeft[player.id] = MaxTotalTime;
    }
}

bool TalkPhaseManager::MaySpeak(const std::string& id) const {
    const auto turns = _turnsUsed.find(id);
    const auto time = _timeLeft.find(id);
    return turns != _turnsUsed.end() && turns->second < MaxTurns && time != _timeLeft.end() && time->second > 0;
}

// Returns an empty string on success, otherwise the reason for refusal; when several apply, the
// first one tested is reported. Waiting costs nothing, as a turn is counted in BeginSpeaker.
std::string TalkPhaseManager::TryEnqueue(const std::string& id) {
    if (const auto turns = _turnsUsed.find(id); turns == _turnsUsed.end() || turns->second >= MaxTurns)
        return "NoTurnsLeft";
    if (const auto time = _timeLeft.find(id); time == _timeLeft.end() || time->second <= 0) return "NoTimeLeft";
    if (std::ranges::count(_queue, id) > 0 || IsCurrentSpeaker(id)) return "AlreadyInQueue";
    if (_queue.size() >= MaxQueueSize) return "QueueFull";
    _queue.push_back(id);
    return "";
}

// Entries are tested again on leaving the queue, and those who may no longer speak are dropped on
// the way to the next. No value means the queue is used up.
std::optional<std::string> TalkPhaseManager::TryDequeue() {
    while (!_queue.empty()) {
        std::string id = _queue.front();
        _queue.erase(_queue.begin());
        if (MaySpeak(id)) return id;
    }
    return std::nullopt;
}

// Counts the turn at its start, so one that is cut short is still spent. Returns the seconds the
// speaker has left.
float TalkPhaseManager::BeginSpeaker(const std::string& id) {
    _currentSpeaker = id;
    ++_turnsUsed[id];
    const auto time = _timeLeft.find(id);
    return time == _timeLeft.end() ? 0 : time->second;
}

// Using the whole time sets the allowance to zero, which bars the player even with turns
// remaining; a turn ended early leaves it as it was.
void TalkPhaseManager::EndSpeaker(const std::string& id, bool usedAll) {
    if (usedAll) _timeLeft[id] = 0;
    _currentSpeaker = {};
}

void TalkPhaseManager::RemoveFromQueue(const std::string& id) {
    std::erase(_queue, id);
}

// Turns and times already used stay on record until the next Reset.
void TalkPhaseManager::ForceEnd() {
    _queue.clear();
    _currentSpeaker = {};
}

// ---- Tables and the deal

std::vector<Role> RoleTable(int players, bool withCommunist) {
    // Each list has one overlord and as many entries as players. The communist takes the place of
    // one liberal: five players get O F L L L, or O F C L L with him. Outside 5 to 10 players the
    // list is empty, and Deal refuses the game.
    if (withCommunist) {
        switch (players) {
            case 5: return Roles({'O', 'F', 'C', 'L', 'L'});
            case 6: return Roles({'O', 'F', 'C', 'L', 'L', 'L'});
            case 7: return Roles({'O', 'F', 'F', 'C', 'L', 'L', 'L'});
            case 8: return Roles({'O', 'F', 'F', 'C', 'L', 'L', 'L', 'L'});
            case 9: return Roles({'O', 'F', 'F', 'F', 'C', 'L', 'L', 'L', 'L'});
            case 10: return Roles({'O', 'F', 'F', 'F', 'C', 'L', 'L', 'L', 'L', 'L'});
            default: return {};
        }
    }
    switch (players) {
        case 5: return Roles({'O', 'F', 'L', 'L', 'L'});
        case 6: return Roles({'O', 'F', 'L', 'L', 'L', 'L'});
        case 7: return Roles({'O', 'F', 'F', 'L', 'L', 'L', 'L'});
        case 8: return Roles({'O', 'F', 'F', 'L', 'L', 'L', 'L', 'L'});
        case 9: return Roles({'O', 'F', 'F', 'F', 'L', 'L', 'L', 'L', 'L'});
        case 10: return Roles({'O', 'F', 'F', 'F', 'L', 'L', 'L', 'L', 'L', 'L'});
        default: return {};
    }
}

// Slot n belongs to fascist card n + 1: with eight players the third card gives
// SelectNextPresident. Five slots are enough, since the sixth card wins.
std::vector<Power> BoardFor(int players) {
    using enum Power;
    if (players < 7) return {None, None, Examine, Execute, ExecuteAndVeto};
    if (players < 9) return {None, Investigate, SelectNextPresident, Execute, ExecuteAndVeto};
    return {Investigate, Investigate, SelectNextPresident, Execute, ExecuteAndVeto};
}

std::vector<Party> InitialRules() {
    std::vector<Party> deck(InitialFascistRules, Party::Fascist);
    deck.insert(deck.end(), InitialLiberalRules, Party::Liberal);
    return deck;
}

// Players keep the order they came in and the shuffled roles are laid over them. No value means
// there is no role table for that number of players.
std::optional<Council> Deal(const std::string& roomId, const std::vector<std::string>& players,
                            const std::vector<std::string>& overseers, Random& random, bool withCommunist) {
    const int count = static_cast<int>(players.size());
    std::vector<Role> roles = RoleTable(count, withCommunist);
    if (roles.empty()) return std::nullopt;
    Council game{.roomId = roomId, .overseers = overseers};
    random.Shuffle(roles);
    for (int i = 0; i < count; ++i) {
        Client& client = game.clients.emplace_back(Client{.id = players[i]});
        client.SetRole(roles[i]);
    }
    game.boardActions = BoardFor(count);
    game.rulesPile = InitialRules();
    random.Shuffle(game.rulesPile);
    // The first rotation of the first round makes the drawn player president.
    game.president = (random.Next(count) + count - 1) % count;
    // Must come after the seats are filled, because Reset makes allowances for the clients it
    // finds.
    game._talkPhase.Reset(game.clients);
    return game;
}

// ---- Look-ups

int IndexOf(const Council& game, const std::string& id) {
    // Gives -1 for an unknown id; callers test for that before using it as a seat.
    for (int i = 0; i < static_cast<int>(game.clients.size()); ++i) {
        if (game.clients[i].id == id) return i;
    }
    return -1;
}

Client* Find(Council& game, const std::string& id) {
    const int index = IndexOf(game, id);
    return index < 0 ? nullptr : &game.clients[index];
}

const Client* Find(const Council& game, const std::string& id) {
    const int index = IndexOf(game, id);
    return index < 0 ? nullptr : &game.clients[index];
}

int AliveCount(const Council& game) {
    return static_cast<int>(std::ranges::count(game.clients, true, &Client::alive));
}

// The overlord knows his team only in games of five or six. The size counts all seats, living or
// dead, so his knowledge does not change when players die.
bool KnowsFascists(const Council& game, Role role) {
    constexpr int SmallGame = 6;
    return role == Role::Fascist || (role == Role::Overlord && game.clients.size() <= SmallGame);
}

std::vector<std::string> IdsOf(const Council& game, Party party) {
    std::vector<std::string> ids;
    for (const Client& client : game.clients) {
        if (client.party == party) ids.push_back(client.id);
    }
    return ids;
}

std::vector<std::string> DeadIds(const Council& game) {
    std::vector<std::string> ids;
    for (const Client& client : game.clients) {
        if (!client.alive) ids.push_back(client.id);
    }
    return ids;
}

int CountOf(const std::vector<Party>& cards, Party party) {
    return static_cast<int>(std::ranges::count(cards, party));
}

// ---- Rounds

bool RotatePresident(Council& game) {
    // Tries the seats after the president in turn, wrapping round: from seat 3 of 5 with seat 4
    // dead, it lands on seat 0. The last step returns to the president's own seat, so it fails
    // only when nobody lives, and then changes nothing.
    const int count = static_cast<int>(game.clients.size());
    for (int step = 1; step <= count; ++step) {
        const int next = (game.president + step) % count;
        if (game.clients[next].alive) {
            game.president = next;
            return true;
        }
    }
    return false;
}

// A special election has put its choice in game.president already, so one rotation is skipped. The
// saved seat stays for the call after that: if seat 2 chose seat 5, the round after seat 5's goes
// back to 2 and rotates to 3. Should the chosen one be dead, the normal order resumes at once.
bool ChooseNextPresident(Council& game) {
    if (game.skipRotationNextRound) {
        game.skipRotationNextRound = false;
        if (game.clients[game.president].alive) return true;
        if (game.saved_president_index >= 0) game.president = std::exchange(game.saved_president_index, -1);
        return RotatePresident(game);
    }
    // The presidency goes on from the seat after the one who called the special election.
    if (game.saved_president_index >= 0) game.president = std::exchange(game.saved_president_index, -1);
    return RotatePresident(game);
}

// Accepts the -1 that IndexOf gives for an unknown id and refuses it. The last chancellor is
// barred at any table size, the last president only while six or more live.
bool MayNominate(const Council& game, int nominee) {
    if (nominee < 0 || nominee >= static_cast<int>(game.clients.size()) || nominee == game.president) return false;
    const Client& client = game.clients[nominee];
    if (!client.alive || client.id == game.lastChancellor.Str()) return false;
    return AliveCount(game) < TermLimitFrom || client.id != game.lastPresident.Str();
}

// Falls back on all the living but the president when term limits rule everyone out, so a timeout
// still yields a nominee. The list is empty only if nobody but the president lives.
std::vector<int> NomineesAtTimeout(const Council& game) {
    std::vector<int> eligible;
    std::vector<int> living;
    for (int i = 0; i < static_cast<int>(game.clients.size()); ++i) {
        if (i == game.president || !game.clients[i].alive) continue;
        living.push_back(i);
        if (MayNominate(game, i)) eligible.push_back(i);
    }
    return eligible.empty() ? living : eligible;
}

// Needs more than half of the living, not of the votes cast: with 6 alive, 3 "yes" votes fail and
// 4 pass; with 7, 7 / 2 is 3, so 4 pass. A missing vote works as a "no".
bool VotesElect(const Council& game) {
    int yes = 0;
    for (const Client& client : game.clients) yes += client.alive && client.vote == true;
    return yes > AliveCount(game) / 2;
}

// ---- Deck

void EnsureDeckHas(Council& game, int needed, Random& random) {
    // Mixes the discards into what is left of the pile and shuffles the whole. With no discards
    // the pile may still be too short, so callers must check each draw.
    if (static_cast<int>(game.rulesPile.size()) >= needed || game.rejectedRules.empty()) return;
    game.rulesPile.insert(game.rulesPile.end(), game.rejectedRules.begin(), game.rejectedRules.end());
    game.rejectedRules.clear();
    random.Shuffle(game.rulesPile);
}

// Refills only when the pile is empty, leaving the order of remaining cards alone. No value means
// that pile and discards are both used up.
std::optional<Party> DequeueRule(Council& game, Random& random) {
    if (game.rulesPile.empty()) {
        random.Shuffle(game.rejectedRules);
        game.rulesPile = std::exchange(game.rejectedRules, {});
    }
    if (game.rulesPile.empty()) return std::nullopt;
    const Party card = game.rulesPile.front();
    game.rulesPile.erase(game.rulesPile.begin());
    return card;
}

// ---- The end

std::optional<Win> FindWin(const Council& game) {
    // The order settles cases where several endings hold: the overlord's death comes before any
    // count of cards, and the cards before the survivors.
    constexpr int FascistRulesToWin = 6;
    constexpr int LiberalRulesToWin = 5;
    constexpr int FewestToPlayOn = 2;
    const auto overlord = std::ranges::find(game.clients, Role::Overlord, &Client::role);
    if (overlord != game.clients.end() && !overlord->alive) return Win{Party::Liberal, WinReason::OverlordExecuted};
    if (CountOf(game.approvedRules, Party::Fascist) >= FascistRulesToWin)
        return Win{Party::Fascist, WinReason::FascistsEnacted6Rules};
    if (CountOf(game.approvedRules, Party::Liberal) >= LiberalRulesToWin)
        return Win{Party::Liberal, WinReason::LiberalEnacted5Rules};
    const bool liberalAlive = std::ranges::any_of(
        game.clients, [](const Client& client) { return client.alive && client.party == Party::Liberal; });
    if (!liberalAlive) return Win{Party::Fascist, WinReason::NotEnoughLiberals};
    // By now the overlord and at least one liberal are known to be alive, so two survivors are one
    // of each, a tie that SurvivorsWinner gives to the fascists.
    if (AliveCount(game) <= FewestToPlayOn) return Win{SurvivorsWinner(game), WinReason::NotEnoughPlayers};
    return std::nullopt;
}

// A tie goes to the fascists, even at none against none. Communists count for neither side.
Party SurvivorsWinner(const Council& game) {
    int fascists = 0;
    int liberals = 0;
    for (const Client& client : game.clients) {
        fascists += client.alive && client.party == Party::Fascist;
        liberals += client.alive && client.party == Party::Liberal;
    }
    return fascists >= liberals ? Party::Fascist : Party::Liberal;
}

// ---- Texts

std::string JoinCards(const std::vector<Party>& cards) {
    // The order is kept because a later request names a card by its position in this hand.
    std::string text;
    for (const Party card : cards) text += (text.empty() ? "" : ",") + EnumName(card);
    return text;
}

std::string RolesText(const Council& game) {
    std::string text;
    for (const Client& client : game.clients)
        text += (text.empty() ? "" : ",") + client.id + ":" + EnumName(client.role);
    return text;
}

std::vector<VoteData> FascistTeam(const Council& game) {
    std::vector<VoteData> team;
    for (const Client& client : game.clients) {
        if (client.party == Party::Fascist) team.push_back({client.id, client.role == Role::Overlord});
    }
    return team;
}

// Rounds to the nearest second, halves away from zero: 2.5 gives "3".
std::string WholeSeconds(float seconds) {
    return std::to_string(static_cast<long long>(std::lround(seconds)));
}

// Rearranges what the viewer has no knowledge of and tells whether it did. Without a viewer only
// the pile is shuffled; otherwise two roles may also change places, which keeps the number of each
// role the same.
bool DealOtherwise(Council& game, const std::string& viewer, Random& chance) {
    if (game.gameStatus == GameStatus::Ended) return false;
    if (viewer.empty()) {
        if (game.rulesPile.size() < 2) return false;
        chance.Shuffle(game.rulesPile);
        return true;
    }
    // An investigation shows a party; an overseer may have been shown every role, and his kick can start chaos.
    if (game.gameStatus == GameStatus::Investigation || std::ranges::count(game.overseers, viewer) > 0) return false;
    const Client* me = Find(game, viewer);
    // A viewer who knows the fascists must find them unchanged, so they are left out of the swap
    // along with himself.
    const bool knowsTeam = me && KnowsFascists(game, me->role);
    std::vector<Client*> unknown;
    for (Client& client : game.clients) {
        if (client.id == viewer || (knowsTeam && client.party == Party::Fascist)) continue;
        unknown.push_back(&client);
    }
    bool changed = false;
    if (unknown.size() >= 2) {
        // The two draws are independent and may hit the same seat or equal roles. No swap is made
        // then, though the pile below can still count as a change.
        Client& one = *unknown[chance.Next(static_cast<int>(unknown.size()))];
        Client& other = *unknown[chance.Next(static_cast<int>(unknown.size()))];
        if (&one != &other && one.role != other.role) {
            const Role kept = one.role;
            one.SetRole(other.role);
            other.SetRole(kept);
            changed = true;
        }
    }
    if (game.rulesPile.size() >= 2) {
        chance.Shuffle(game.rulesPile);
        changed = true;
    }
    return changed;
}

// The whole text must be a number that fits an int: "3x", an empty text and an overflowing value
// all give no value.
std::optional<int> NumberIn(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> SecondsIn(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The finite test is needed because from_chars also reads "inf" and "nan" as numbers.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads the argument both as a player id and as a card position, and each case uses the reading it
// needs. An answer of true changes nothing; the caller still has to carry out the request.
bool Admits(const Council& game, const ClientData& request, const std::string& sender) {
    const std::string argument = request.stringData.Str();
    const int target = IndexOf(game, argument);
    const bool fromPresident = IndexOf(game, sender) == game.president;
    // Without the first test a sender who holds no seat would match an empty chancellorship, as
    // both are -1.
    const bool fromChancellor = game.chancellor >= 0 && IndexOf(game, sender) == game.chancellor;
    const std::optional<int> at = NumberIn(argument);
    const bool inHand = at && *at >= 0 && *at < static_cast<int>(game.rulesToChoose.size());
    // Another living player than the president.
    const bool other = target >= 0 && target != game.president && game.clients[target].alive;
    const GameStatus status = game.gameStatus;
    using enum ClientAction;
    switch (request.action) {
        case RequestTalkTurn:
        case CancelTalkTurn:
        case EndTalkTurn: return status == GameStatus::TalkPhase;
        case Emojie: return true;
        case SelectChancellor:
            return fromPresident && status == GameStatus::ChancellorSelection && MayNominate(game, target);
        case ConfirmChancellor: return fromPresident && status == GameStatus::ChancellorConfirmation;
        // One ballot each: a vote once set cannot be changed while the poll is open.
        case Vote: return status == GameStatus::Voting && game.votingOpen && !Find(game, sender)->vote;
        case DisposeRule: return fromPresident && status == GameStatus::RuleDisposal && inHand;
        // While a veto request awaits its answer the chancellor may not enact, or the hand would
        // be gone when the president replies.
        case ApproveRule: return fromChancellor && status == GameStatus::RuleApproval && !game.vetoRequested && inHand;
        case VetoRequest:
            // Once the card is enacted there is nothing left to veto.
            return fromChancellor && status == GameStatus::RuleApproval && game.veto && !game.vetoRequested &&
                   !game.vetoUsedThisRound && !game.rulesToChoose.empty();
        case VetoResponse:
            return fromPresident && status == GameStatus::RuleApproval && game.veto && game.vetoRequested;
        case Execute: return fromPresident && status == GameStatus::Execution && other;
        // The target is not judged here; MayInvestigate holds the rule for it.
        case Investigate: return fromPresident && status == GameStatus::Investigation;
        case SelectPresident: return fromPresident && status == GameStatus::NextCandidateSelection && other;
        // A role is dealt, never chosen.
        default: return false;
    }
}

// Expects a target from IndexOf, with -1 refused first. A player can be investigated only once in
// a game.
bool MayInvestigate(const Council& game, int target) {
    return target >= 0 && target != game.president && game.clients[target].alive &&
           !game.clients[target].hasBeenInvestigated;
}

ServerData InitialDataFor(const Council& game, const Client& client) {
    ServerData data{.clientId = client.id, .action = ServerAction::InitialData, .stringData = EnumName(client.role)};
    // Those who know the team get its ids and the overlord's; a communist gets the ids of his own
    // party. Others, including the overlord in games of seven or more, learn their own role alone.
    if (KnowsFascists(game, client.role)) {
        data.stringArray = IdsOf(game, Party::Fascist);
        // The search result is used without a test because every role table contains an overlord.
        data.stringData2 = std::ranges::find(game.clients, Role::Overlord, &Client::role)->id;
    } else if (client.role == Role::Communist) {
        data.stringArray = IdsOf(game, Party::Communist);
    }
    return data;
}

}  // namespace pelmix::shadowcouncil
