/*
 * Turns each arriving game state into the fields its view shows, and the viewer's choices into
 * requests. DrawGame stores the state in `_last`, clears what the previous one opened and rebuilds
 * menu, clock, seats and caption. Banner, coin and challenge steps run later and carry a run
 * number; once that number has moved on, they do nothing. `_shownCoins` may trail the true counts
 * while coins fly. A request changes only local choices at once; the game itself moves on screen
 * when the next state arrives.
 */
#include "games/bluffing/coup/table/coup_table.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "games/bluffing/coup/rules.h"
#include "platform/ui/motion/extensions.h"

namespace pelmix::coup {
namespace {

// How long a successful action's banner stands before its coins fly or, with no coins to move,
// before it closes.
constexpr double VerifiedSeconds = 1.5;
constexpr double CoinInterval = 0.5;
// A failed action's banner starts to dissolve after 0.5 seconds and closes 2 seconds later, at
// 2.5.
constexpr double DissolveAfter = 0.5;
constexpr double DissolveSeconds = 2;
constexpr double CardChangeAfter = 1;
constexpr double ChallengeCloseSeconds = 4.5;
constexpr double OptionsSeconds = 1;
// The end panel stands this long before the room comes back.
constexpr float BackToRoomSeconds = 3;

bool IsTimedWait(GameState state) {
    // The three states left out run without a countdown; for a challenge, FollowHiddenChoice
    // brings the clock back later.
    return state != GameState::Callenge && state != GameState::EndNobat && state != GameState::ChangeCard;
}

// States in which one player chooses while the rest wait; DrawGame then finds out whether the
// viewer is that player.
bool IsPrivateChoice(GameState state) {
    return state == GameState::WaitForSelectCards || state == GameState::WaitForSelectCardToSendBazras ||
           state == GameState::WaitForBazras;
}

// What a blocker's or a bomb holder's claim says.
std::string ClaimWords(std::string_view role, bool inspector) {
    std::string card;
    if (role == "HaveB") card = "B";
    if (role == "HaveF") card = "F";
    if (role == "HaveS") card = "S";
    if (role == "HaveD" || role == "NeutralizeBomb" || role == "TransferBomb") card = "D";
    // Roles outside this list give an empty text instead of a sentence without a card.
    return card.empty() ? std::string() : std::string(CardName(card, inspector)) + " دارم";
}

QStringList ToList(const std::vector<std::string>& cards) {
    QStringList list;
    for (const std::string& card : cards) list.append(ToQt(card));
    return list;
}

}  // namespace

CoupTable::CoupTable(ClientCode& client)
    : GameTable(client, "coupTable", ViewUrl("Pelmix.Coup", "Table")),
      _seats{{"playerId", &SeatRow::UserId},  {"place", &SeatRow::Place},       {"playerName", &SeatRow::Name},
             {"coins", &SeatRow::Coins},      {"alive", &SeatRow::Alive},       {"faction", &SeatRow::Faction},
             {"lost", &SeatRow::Lost},        {"revealed", &SeatRow::Revealed}, {"bubble", &SeatRow::Bubble},
             {"onTurn", &SeatRow::OnTurn},    {"bomb", &SeatRow::Bomb},         {"targetable", &SeatRow::Targetable},
             {"changing", &SeatRow::Changing}},
      _coinRows{{"coinId", &CoinRow::Id}, {"place", &CoinRow::Place}, {"fromBank", &CoinRow::FromBank}} {}

QVariantList CoupTable::Chosen() const {
    QVariantList chosen;
    for (const bool flag : _chosen) chosen.append(flag);
    return chosen;
}

bool CoupTable::FindPlayerName(const std::string& id) const {
    return FindPlayer(_last, id) != nullptr;
}

QString CoupTable::Name(const std::string& id) const {
    const std::string name = NameOf(id);
    // Falls back to the id, so a player without a known name is still told apart.
    return ToQt(name.empty() ? id : name);
}

void CoupTable::Draw(const AnyRecord& gameData) {
    // A record of another type is ignored and the table stays as it was.
    if (const auto* game = gameData.As<CoupGame>()) DrawGame(*game);
}

void CoupTable::Reset() {
    _last = {};
    _shownCoins.clear();
    _seats.Clear();
    _flying.clear();
    _coinRows.Clear();
    _changing.clear();
    // Raising the run numbers turns off banner steps, coins and the hidden clock still pending
    // from the game being cleared.
    ++_bannerRun;
    ++_followRun;
    _myCards.clear();
    _myLost.clear();
    _myCoins = _myFaction = 0;
    _myTurn = _dead = false;
    _menuOpen = _menuEnabled = _coupEnabled = false;
    _targetRequest = -1;
    _choice.clear();
    _bannerOpen = _bannerVerified = _bannerDissolving = _challengeOpen = _bombShown = _timerShown = false;
    _challengeResult = -1;
    _ended = _won = false;
    _winner.clear();
    _winnerName.clear();
    _caption.clear();
}

void CoupTable::DrawGame(const CoupGame& game) {
    // Empty on the first state, so that state counts as a change whatever it is, and its clock
    // starts.
    const std::optional<GameState> before =
        _last.Players.empty() ? std::nullopt : std::optional<GameState>(_last.State);
    // Read before TakeOwnFields overwrites it, so that the turn sound at the end plays only when
    // the turn arrives and not on every state during it.
    const bool wasMyTurn = _myTurn;
    // The response window closes (`ActionState` 3) as another's private choice begins: a card to lose, an exchange
    // or a card for the inspector, which the others wait on under a clock of its own.
    const bool windowCloses = game.State == GameState::WaitForConfirm && game.ActionState == 3 &&
                              !(before == GameState::WaitForConfirm && _last.ActionState == 3);
    // Replaced only after the comparisons above, which need the old state; the drawing methods
    // below read `_last`.
    _last = game;
    _plus = game.Plus;
    _bazras = game.Bazras;
    _anarshist = game.Anarshist;
    std::vector<std::string> order;
    for (const CoupPlayer& p : game.Players) order.push_back(p.Name);
    SeatPlayers(order);
    // Every state closes what the last one opened; what still applies opens again below.
    _targetRequest = -1;
    _choice.clear();
    TakeOwnFields();
    _bombShown = BombIsLive(game);

    if (game.EndGame) {
        // Calls off a clock that FollowHiddenChoice may have scheduled, which would otherwise
        // appear over the end panel.
        ++_followRun;
        _ended = true;
        _won = !IsSpectator() && game.WinnerPlayer == MyId();
        _winner = ToQt(game.WinnerPlayer);
        _winnerName = Name(game.WinnerPlayer);
        _menuOpen = _menuEnabled = _coupEnabled = _timerShown = false;
        // Before DrawSeats, which takes its numbers from `_shownCoins`.
        RefreshCoins();
        DrawSeats();
        // The end panel says it all, the winner once: no caption and no timed notice beside it.
        _caption.clear();
        _endText = _won                        ? "شما برنده شدید!"
                   : game.WinnerPlayer.empty() ? "بازی بدون برنده تمام شد"
                                               : _winnerName + " برنده شد";
        AnnounceEnd(_won, "", BackToRoomSeconds);
        return;
    }
    _timerShown = IsTimedWait(game.State);
    // A state that merely adds a confirmation keeps the same game state and sets none of these, so
    // the running clock goes on instead of jumping back to full.
    const bool clockStarts = game.NewTime || windowCloses || (game.State != before && _timerShown);

    if (IsPrivateChoice(game.State) && IsPlayer()) {
        // Relies on a player's id being among the game's players, since the result is not tested
        // for null.
        const CoupPlayer& me = *FindPlayer(game, MyId());
        if (game.State == GameState::WaitForSelectCards && game.ActivePlayer == MyId()) {
            _choice = "exchange";
            // The hand comes first, then the drawn cards: with 2 and 2, slots 0 and 1 are the
            // viewer's own. ToggleSlot reads the same order back, so the flags and the slots must
            // keep equal length.
            _exchangeSlots = ToList(me.Cards) + ToList(game.ServerSendedCards);
            _chosen.assign(_exchangeSlots.size(), false);
        } else if (game.State == GameState::WaitForSelectCardToSendBazras && game.TargetPlayer == MyId()) {
            _choice = "show";
        } else if (game.State == GameState::WaitForBazras && game.ActivePlayer == MyId()) {
            _choice = "inspect";
            _inspectedCard = ToQt(game.BazrasSendedCard);
        }
    }
    DrawMenu();
    // At the end of a turn the old counts are kept on purpose, so that each landing coin can raise
    // them; in other states the true counts show at once.
    if (game.State != GameState::EndNobat) {
        // The game has moved on: coins still in the air land at once.
        if (!_flying.empty()) {
            _flying.clear();
            _coinRows.Assign(_flying);
        }
        RefreshCoins();
    }
    if (game.State == GameState::WaitForConfirm) DrawResponseWindow();
    if (game.State == GameState::EndNobat && game.ActionState != 0) StartEndOfTurn();
    // Income has no animation: its coin shows at once.
    if (game.State == GameState::EndNobat && game.ActionState == 0 && _flying.empty() && !_bannerOpen) RefreshCoins();
    // The second case lets a new challenge take over a panel still showing the last one; other
    // updates of the same challenge do not restart it or repeat the sound.
    const bool challengeBegins =
        game.State == GameState::Callenge && (!_challengeOpen || (game.NewTime && game.ActionState == 1));
    if (challengeBegins) {
        // Keeps the pending close of an earlier challenge from shutting this one.
        ++_challengeRun;
        _challengeOpen = true;
        _challengeResult = -1;
        _challenger = ToQt(game.ChallengeStarter);
        _challengerName = Name(game.ChallengeStarter);
        _challenged = ToQt(game.ChallengeTarget);
        _challengedName = Name(game.ChallengeTarget);
        _client.PlaySound("error");
    }
    // Receiving this state is itself the sign that the viewer owes a card; no name is compared
    // here.
    if (game.State == GameState::WaitForSelectDestroyedCard && IsPlayer()) {
        _choice = "destroy";
        _destroyedReason = ToQt(DestroyedReason(game));
    }
    if (clockStarts) {
        // The wait is the viewer's when he has a choice to make, or may answer another's claim.
        // A coup's wait has no claimer and nobody answers it.
        const bool mine = _myTurn || !_choice.isEmpty() ||
                          (game.State == GameState::WaitForConfirm && game.ActionState != 3 && IsPlayer() && !_dead &&
                           !game.ActivePlayer.empty() && game.ActivePlayer != MyId());
        StartTurnClock(WaitTime(game), mine);
    }
    // Runs after the clock above, and needs to know whether this state begins a wait or just
    // repeats one.
    FollowHiddenChoice(challengeBegins || (clockStarts && game.NewTime));
    DrawSeats();
    DrawCaption();
    if (_myTurn && !wasMyTurn) _client.PlaySound("turn");
}

void CoupTable::FollowHiddenChoice(bool waitBegins) {
    const CoupGame& game = _last;
    // A challenge's reveal ends in its loser's card, a coup's fall in its target's, and neither is told to the others
    // (a proven claim is, and starts their clock itself).
    const bool reveal = game.State == GameState::Callenge && game.ChallengeWinner.empty();
    const bool coupFalls =
        game.State == GameState::WaitForConfirm && game.UsedRole1 == "Coup" && game.ActivePlayer.empty();
    // A repeat of the same wait leaves the scheduled clock alone; starting over would push it back
    // with every update.
    if ((reveal || coupFalls) && !waitBegins) return;
    // Raised even when there is nothing to follow, so any other state calls off a clock still
    // scheduled.
    const int run = ++_followRun;
    if (!reveal && !coupFalls) return;
    // A coup shows the 10 second clock after 7 seconds and a challenge after 5, matching the waits
    // after which the card is chosen.
    const double wait = std::chrono::duration<double>(reveal ? RevealSeconds : CoupSeconds).count();
    Extensions::After(*this, wait, [this, run] {
        if (run != _followRun) return;
        _timerShown = true;
        StartTurnClock(TimerSeconds, false);
        emit changed();
    });
}

void CoupTable::TakeOwnFields() {
    // A spectator has no seat, so he is shown the first player's fields; with no players yet
    // everything is empty.
    const CoupPlayer* me =
        IsSpectator() ? (_last.Players.empty() ? nullptr : &_last.Players.front()) : FindPlayer(_last, MyId());
    _myCards = me ? ToList(me->Cards) : QStringList();
    _myLost = me ? ToList(me->DestryedCards) : QStringList();
    _myFaction = me ? me->Faction : 0;
    // Narrower than holding the turn: while others answer his claim, the turn player has `_myTurn`
    // false.
    _myTurn = IsPlayer() && _last.Nobat == MyId() && _last.State == GameState::Normal;
    _dead = IsPlayer() && me && !me->Alive;
}

void CoupTable::RefreshCoins() {
    for (const CoupPlayer& p : _last.Players) _shownCoins[p.Name] = p.Coin;
    // Place 0 is the viewer, or for a spectator the first player.
    _myCoins = Places().empty() ? 0 : _shownCoins[Places().front()];
}

void CoupTable::DrawMenu() {
    const MenuState menu = MenuFor(_last, MyId(), IsSpectator());
    _menuOpen = menu.Open;
    _menuEnabled = menu.Enabled;
    _coupEnabled = menu.CoupEnabled;
    _page = static_cast<int>(menu.Page);
}

void CoupTable::DrawResponseWindow() {
    const CoupGame& game = _last;
    // The test for a negative result lets this happen once per challenge, so later states do not
    // schedule a second close.
    if (!game.ChallengeWinner.empty() && _challengeOpen && _challengeResult < 0) {
        // 0 means the challenger won, 1 that the challenged player did.
        _challengeResult = game.ChallengeWinner == game.ChallengeStarter ? 0 : 1;
        const int run = _challengeRun;
        Extensions::After(*this, ChallengeCloseSeconds, [this, run] {
            if (run != _challengeRun) return;
            _challengeOpen = false;
            emit changed();
        });
    }
    const bool newClaim = game.NewTime && game.ActionState == 1 && game.UsedRole2.empty();
    // Above 0 leaves out income (0) and roles without a case (-1). A block sets `UsedRole2` and so
    // is no new claim: the action's banner stays up while the block is answered.
    if (ActionCase(game.UsedRole1) > 0 && (newClaim || !_bannerOpen)) OpenBanner();
}

void CoupTable::OpenBanner() {
    const CoupGame& game = _last;
    // Steps scheduled for the previous banner, its coins included, must not act on this one.
    ++_bannerRun;
    // A new claim: the last challenge is history.
    ++_challengeRun;
    _challengeOpen = false;
    _bannerOpen = true;
    _bannerVerified = _bannerDissolving = false;
    _bannerCase = ActionCase(game.UsedRole1);
    _bannerTitle = ActionTitle(_bannerCase);
    // A coup has no claimer: the turn player acts.
    const std::string& actor = game.ActivePlayer.empty() ? game.Nobat : game.ActivePlayer;
    _bannerFrom = ToQt(actor);
    _bannerFromName = Name(actor);
    const bool target = ShowsTarget(game.UsedRole1) && !game.TargetPlayer.empty();
    _bannerTo = target ? ToQt(game.TargetPlayer) : QString();
    _bannerToName = target ? Name(game.TargetPlayer) : QString();
    _client.PlaySound("card");
}

void CoupTable::CloseBanner() {
    _bannerOpen = false;
    // Takes the true counts, so the numbers are right however far the coin animation got.
    RefreshCoins();
    DrawSeats();
    emit changed();
}

void CoupTable::StartEndOfTurn() {
    const CoupGame& game = _last;
    _timerShown = false;
    // A result can come with the end of the turn rather than in a response window, so the panel is
    // given its outcome here too.
    if (!game.ChallengeWinner.empty() && _challengeOpen) DrawResponseWindow();
    // Copied because the delayed steps use it after `_last`, which `game` refers to, may hold
    // another state.
    const std::string role = game.UsedRole1;
    const bool succeeded = game.LastActionResult;
    // Opens the banner for a viewer who missed the claim; faction changes, case 7, get none here.
    if (ActionCase(role) > 0 && ActionCase(role) != 7 && !_bannerOpen) OpenBanner();
    // Read after OpenBanner, which raises the number; read earlier, every step below would count
    // as outdated.
    const int run = _bannerRun;
    auto later = [this, run](double seconds, std::function<void()> step) {
        Extensions::After(*this, seconds, [this, run, step = std::move(step)] {
            if (run == _bannerRun) step();
        });
    };
    if (role == "Anarshist") {
        if (succeeded) _client.PlaySound("collect");
        RefreshCoins();
    } else if (role == "Tax" || role == "ForeignAid" || role == "Ransom" || role == "Assault" || role == "Coup" ||
               role == "Bazras" || role == "ChangeCard") {
        // A coup counts as done whatever `LastActionResult` says.
        if (succeeded || role == "Coup") {
            _bannerVerified = true;
            // Tax flies 3 coins, foreign aid and ransom 2. The rest have 0, and their banner
            // closes straight after the pause instead of waiting for a coin.
            const int coins = role == "Tax" ? 3 : role == "ForeignAid" || role == "Ransom" ? 2 : 0;
            later(VerifiedSeconds, [this, coins, role] {
                if (coins == 0) return CloseBanner();
                FlyCoins(coins, role == "ForeignAid");
            });
        } else {
            RefreshCoins();
            later(DissolveAfter, [this] {
                _bannerDissolving = true;
                emit changed();
            });
            later(DissolveAfter + DissolveSeconds, [this] { CloseBanner(); });
        }
    } else {
        RefreshCoins();
    }
    if (!game.WinnerOfChallenge.empty()) {
        std::vector<std::string> winners;
        for (const auto& pair : game.WinnerOfChallenge) {
            // The winner's name is the first element of each entry; empty entries are skipped, as
            // front() needs one.
            if (!pair.empty()) winners.push_back(pair.front());
        }
        Extensions::After(*this, CardChangeAfter, [this, winners] {
            // A count rather than a flag, so a second win by the same player still changes the
            // value.
            for (const std::string& winner : winners) ++_changing[winner];
            DrawSeats();
            emit changed();
        });
    }
}

void CoupTable::FlyCoins(int count, bool fromBank) {
    // A turn player without a place would give a negative number, so his coins go to place 0.
    const int place = std::max(0, PlaceOf(_last.Nobat));
    for (int i = 0; i < count; ++i) {
        const int run = _bannerRun;
        // Coins leave half a second apart: three start at 0, 0.5 and 1 second. Each checks the run
        // for itself, so a new banner stops those not yet launched.
        Extensions::After(*this, i * CoinInterval, [this, run, place, fromBank] {
            if (run != _bannerRun) return;
            // Ids go on counting, even across Reset, so a late arrival of an old coin cannot be
            // taken for a new one.
            _flying.push_back({.Id = ++_nextCoin, .Place = place, .FromBank = fromBank});
            _coinRows.Assign(_flying);
            _client.PlaySound("tick");
        });
    }
}

QString CoupTable::cardHelp(const QString& card) const {
    const std::string code = ToStd(card);
    return QString(CardName(code, _bazras)) + "\n" + CardHelp(code, _bazras);
}

void CoupTable::CoinArrived(int coin) {
    const auto found = std::ranges::find(_flying, coin, &CoinRow::Id);
    // A newer state may already have cleared the coin, and its true count is then on show.
    if (found == _flying.end()) return;
    // The counter grows as each coin lands.
    const int place = found->Place;
    _flying.erase(found);
    _coinRows.Assign(_flying);
    if (place < std::ssize(Places())) {
        // Never past what the last state says, should a later state have caught the counter up already.
        const CoupPlayer* owner = FindPlayer(_last, Places()[place]);
        int& shown = _shownCoins[Places()[place]];
        // With 4 shown and 5 in the last state, the first coin gives 5 and a second leaves it at
        // 5.
        shown = std::min(shown + 1, owner ? owner->Coin : shown + 1);
        if (place == 0) _myCoins = shown;
    }
    if (_flying.empty()) {
        // CloseBanner refreshes and signals by itself, hence the early return.
        if (_bannerOpen && _bannerVerified) return CloseBanner();
        RefreshCoins();
    }
    DrawSeats();
    emit changed();
}

void CoupTable::DrawSeats() {
    const CoupGame& game = _last;
    const bool bubbles = game.State == GameState::WaitForConfirm && game.ActionState != 3;
    // The list is not empty when the bomb is live, so back() is valid; without a bomb the holder
    // is empty and matches no seat.
    const std::string holder = BombIsLive(game) ? game.AnarshistUsedPlayers.back() : std::string();
    const CoupPlayer* me = FindPlayer(game, MyId());
    // May be the cast of -1, so the value is used only together with IsSelectingTarget.
    const RequestType request = static_cast<RequestType>(_targetRequest);
    // With factions, a ransom or an assault spares one's own side while the other side still plays.
    bool spareOwnSide = false;
    if (IsSelectingTarget() && game.Plus && me && (request == RequestType::Ransom || request == RequestType::Assault)) {
        // Follows the faction rule of IsValidTarget, so that the seats offered are those a request
        // may name.
        spareOwnSide = std::ranges::any_of(game.Players, [&](const CoupPlayer& p) {
            return p.Alive && p.Name != me->Name && p.Faction != me->Faction;
        });
    }
    std::vector<SeatRow> rows;
    // A spectator sees every player on top; a player sees himself at the foot.
    for (int place = IsSpectator() ? 0 : 1; place < std::ssize(Places()); ++place) {
        const CoupPlayer* p = FindPlayer(game, Places()[place]);
        if (!p) continue;
        // Coins come from the shown counts, not the state, so a seat does not jump ahead of coins
        // still in the air. Faction is -1 in rooms without factions.
        SeatRow row{.UserId = ToQt(p->Name),
                    .Place = place,
                    .Name = Name(p->Name),
                    .Coins = _shownCoins.contains(p->Name) ? _shownCoins[p->Name] : p->Coin,
                    .Alive = p->Alive,
                    .Faction = game.Plus ? p->Faction : -1,
                    .Lost = ToList(p->DestryedCards),
                    .OnTurn = p->Name == game.Nobat,
                    .Bomb = p->Name == holder,
                    .Changing = _changing[p->Name]};
        if (!game.ChallngeWinnerShowedCard.empty() && p->Name == game.ChallengeWinner)
            row.Revealed = ToQt(game.ChallngeWinnerShowedCard);
        // Tested first, so a blocker's claim takes precedence over the other bubbles.
        if (bubbles && p->Name == game.ActivePlayer && !game.UsedRole2.empty()) {
            row.Bubble = ToQt(ClaimWords(game.UsedRole2, game.Bazras));
        } else if (bubbles && p->Confirm && p->Alive && p->Name != game.ActivePlayer && !game.ActivePlayer.empty()) {
            row.Bubble = "قبول";
        } else if (game.State == GameState::Callenge && p->Name == game.ChallengeStarter) {
            row.Bubble = "چالش!";
        }
        // No check against the viewer is needed: a player's own place 0 has no row.
        row.Targetable = IsSelectingTarget() && p->Alive && !(spareOwnSide && me && p->Faction == me->Faction);
        rows.push_back(std::move(row));
    }
    _seats.Assign(std::move(rows));
}

void CoupTable::DrawCaption() {
    const CoupGame& game = _last;
    // Without a claimer, as in a coup, the turn player is named.
    const QString actor = Name(game.ActivePlayer.empty() ? game.Nobat : game.ActivePlayer);
    const QString title = ActionTitle(ActionCase(game.UsedRole1));
    const bool targeted = ShowsTarget(game.UsedRole1) && !game.TargetPlayer.empty();
    // A ransom and an inspection are taken from their target, an assault is made on him.
    const QString preposition = game.UsedRole1 == "Ransom" || game.UsedRole1 == "Bazras" ? " از " : " به ";
    const QString target = targeted ? preposition + Name(game.TargetPlayer) : QString();
    if (game.EndGame) {
        _caption = game.WinnerPlayer.empty() ? "بازی تمام شد" : Name(game.WinnerPlayer) + " برنده شد";
    } else if (game.State == GameState::Normal) {
        _caption = _myTurn ? "نوبت شماست؛ یک حرکت را انتخاب کنید" : "نوبت " + Name(game.Nobat);
    } else if (game.State == GameState::WaitForConfirm && game.UsedRole1 == "Coup") {
        // The special cases of the response window come before the plain claim further down, so
        // their order matters: a coup, then a closed window, then a block, then the bomb.
        _caption = targeted ? actor + " علیه " + Name(game.TargetPlayer) + " کودتا کرد" : actor + " کودتا کرد";
    } else if (game.State == GameState::WaitForConfirm && game.ActionState == 3) {
        _caption = "در انتظار انتخاب کارت…";
    } else if (game.State == GameState::WaitForConfirm && !game.UsedRole2.empty()) {
        _caption = actor + ": " + ToQt(ClaimWords(game.UsedRole2, game.Bazras));
    } else if (game.State == GameState::WaitForConfirm && game.UsedRole1 == "Anarshist") {
        _caption = "بمب دست " +
                   Name(game.AnarshistUsedPlayers.empty() ? std::string() : game.AnarshistUsedPlayers.back()) + " است";
    } else if (game.State == GameState::WaitForConfirm) {
        _caption = actor + ": " + title + target;
    } else if (game.State == GameState::Callenge) {
        _caption = Name(game.ChallengeStarter) + " ادعای " + Name(game.ChallengeTarget) + " را به چالش کشید";
    } else if (game.State == GameState::WaitForSelectDestroyedCard) {
        _caption = _destroyedReason.isEmpty() ? "یک کارت را از دست بدهید" : _destroyedReason;
    } else if (game.State == GameState::WaitForSelectCards) {
        _caption = "تعویض کارت‌ها";
    } else if (game.State == GameState::WaitForSelectCardToSendBazras || game.State == GameState::WaitForBazras) {
        _caption = "بازرسی";
    } else if (game.State == GameState::EndNobat && !title.isEmpty() && game.ActionState != 0) {
        // When no branch applies, such as an end of turn with `ActionState` 0, the previous
        // caption stays.
        _caption = title + (game.LastActionResult ? " انجام شد" : " انجام نشد");
    }
}

void CoupTable::SendRequest(CoupClientSendedData request) {
    if (IsSpectator()) return;
    // Room and sender are filled in here, so callers give only the request and its own fields.
    request.RoomID = _last.RoomID;
    request.Name = MyId();
    _client.SendDataToServer(Net_CoupGameData{.clientData = std::move(request)});
}

void CoupTable::Send(int request) {
    SendRequest({.Request = static_cast<RequestType>(request)});
    _targetRequest = -1;
    DrawSeats();
    emit changed();
}

void CoupTable::StartTarget(int request) {
    if (IsSpectator()) return;
    // Nothing is sent yet; the request waits here until ChooseTarget sends it or CancelTarget
    // drops it.
    _targetRequest = request;
    DrawSeats();
    emit changed();
}

void CoupTable::ChooseTarget(const QString& userId) {
    if (!IsSelectingTarget()) return;
    // Sent before CancelTarget, which sets the stored request back to -1.
    SendRequest({.Request = static_cast<RequestType>(_targetRequest), .TargetPlayer = ToStd(userId)});
    CancelTarget();
}

void CoupTable::CancelTarget() {
    _targetRequest = -1;
    DrawSeats();
    emit changed();
}

void CoupTable::OpenOptions(int page) {
    _menuOpen = false;
    emit changed();
    Extensions::After(*this, OptionsSeconds, [this, page] {
        // The turn may have passed during the second the menu was closed, and then it must not
        // open again.
        if (!_myTurn) return;
        _page = page;
        _menuOpen = true;
        emit changed();
    });
}

void CoupTable::BackToTurn() {
    _page = static_cast<int>(TurnPage(_last));
    emit changed();
}

void CoupTable::Destroy(int card) {
    if (card < 0 || card >= _myCards.size()) return;
    // `CardID` is the card's position in the hand, so the range check uses the hand as last drawn.
    SendRequest({.Request = RequestType::DestroyCard, .CardID = card});
    _choice.clear();
    emit changed();
}

void CoupTable::ToggleSlot(int slot) {
    if (_choice != "exchange" || slot < 0 || slot >= std::ssize(_chosen)) return;
    _chosen[slot] = !_chosen[slot];
    // The last card needed sends the exchange by itself, without a separate confirmation. Cards go
    // by code in slot order, which is enough for IsValidExchange, since it counts equal codes.
    if (std::ranges::count(_chosen, true) == ToKeep()) {
        CoupClientSendedData request{.Request = RequestType::SelectChangedCard};
        for (int i = 0; i < std::ssize(_chosen); ++i) {
            if (_chosen[i]) request.SelectedCard.push_back(ToStd(_exchangeSlots[i]));
        }
        SendRequest(std::move(request));
        // With the choice cleared, the check at the top refuses further toggles, so the exchange
        // is not sent twice.
        _choice.clear();
    }
    emit changed();
}

void CoupTable::ShowToInspector(int card) {
    if (card < 0 || card >= _myCards.size()) return;
    // Sends both the card's code and its position in the hand.
    SendRequest(
        {.Request = RequestType::SelectSendedToBazrasCard, .SelectedCard = {ToStd(_myCards[card])}, .CardID = card});
    _choice.clear();
    emit changed();
}

void CoupTable::ReplyToInspector(const QString& reply) {
    // The answer travels in the `TargetPlayer` field, though it is a reply and not necessarily a
    // player's id.
    SendRequest({.Request = RequestType::BazrasReply, .TargetPlayer = ToStd(reply)});
    _choice.clear();
    emit changed();
}

}  // namespace pelmix::coup
