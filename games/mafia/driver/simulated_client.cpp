/*
 * Plays one person's part in Mafia from the messages that he receives. Receive keeps the latest
 * view and turns a view or an action into taps, most of them left to chance, which wait in _taps
 * until NextMove hands them out one at a time, oldest first. A new view empties that queue before
 * it adds its own taps, while an action adds to what is there. The choices share one _chance, so
 * adding, dropping or moving a draw changes the later ones too.
 */
#include "games/mafia/driver/simulated_client.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;

// Each is the probability of a tap per message, not per phase: a phase in which several views
// arrive gives the same tap several chances.
constexpr double Rarely = 0.03;
constexpr double Sometimes = 0.25;
constexpr double Often = 0.8;
// Whoever plants a bomb and whoever disarms one draw from this same range, so that their numbers
// can coincide.
constexpr int BombCodes = 3;
constexpr int CardCount = 9;

bool IsDead(const MiniMafiaGame& seat) {
    return seat.IsKilled;
}

bool IsAlive(const MiniMafiaGame& seat) {
    return !seat.IsKilled;
}

// Goes by the role that the view shows on the seat, and so counts the player's own seat too when
// he is a living Mafia member.
bool IsTeammate(const MiniMafiaGame& seat) {
    return !seat.IsKilled && GetRollGroup(seat.MyRoll) == Group::Mafia;
}

// Whatever the field's name says, it marks the candidates in the architect's duel and in the
// triple vote as well.
bool StandsTrial(const MiniMafiaGame& seat) {
    return seat.ComeToVottingWithInvestigatorShot;
}

}  // namespace

void SimulatedClient::Receive(const Net_MafiaGame& message) {
    if (message.MafiaGameData) {
        _view = *message.MafiaGameData;
        // Taps chosen on the old view may not fit the new one, so those still waiting are dropped.
        _taps.clear();
    }
    // Until a view bearing his own id has come he taps nothing, so an earlier action is passed
    // over.
    if (_view.UserId != _userId) return;
    message.MafiaGameData ? OnView() : OnAction(*message.MiniMafiaAction);
}

std::optional<Net_MafiaMove> SimulatedClient::NextMove() {
    if (_taps.empty()) return std::nullopt;
    Net_MafiaMove move{_view.RoomID, std::move(_taps.front())};
    _taps.pop_front();
    return move;
}

void SimulatedClient::OnView() {
    if (_view.MyRoll == God) return Moderate();
    const bool isNight = _view.GameTime == Times::Night || _view.GameTime == Times::Hannibal_PurchaseNight;
    // Stands before the check for death, so a dead player whose view still lets him use his
    // ability does so.
    if (isNight && _view.CanUseAbility && _chance.Chance(Often)) UseAbility(_view.MyRoll, _view.CountOfTarget);
    if (OwnSeat().IsKilled) return;

    // The town agrees on a few suspects each day, or no vote would ever carry.
    const bool isSuspect = (std::hash<std::string>()(_view.Nobat) + _view.DayCount) % 4 == 0;
    // Every client works out isSuspect alone and gets the same answer, since the hash depends on
    // the name only. A player whose hash leaves 1 when divided by 4 is a suspect on days 3, 7 and
    // 11.
    switch (_view.GameTime) {
        case Times::Night: return PlayMafiaTeam();
        // Of ten voters about eight vote against a suspect, while anybody else gets a vote in
        // roughly one round of three.
        case Times::VottingTime: return Maybe(isSuspect ? Often : Rarely, Code::Vot, {_view.Nobat});
        case Times::VottingForRemovePlayer: return Maybe(Often, Code::RemovePlayerVot, {_view.Nobat});
        case Times::VotingForGiveTheAntidote: return Maybe(Often, Code::Vot, {_view.Nobat});
        case Times::VottingForGameQuery: return Maybe(Often, Code::RequestGameQuery);
        case Times::ShakeHands: return Maybe(Often, Code::ShakeHands, Pick());
        case Times::WaitingForHerbalistDecision:
            return Maybe(_view.MyRoll == Herbalist ? Sometimes : 0, Code::HerbalistTargetSave);
        case Times::GodfatherSelectSortGunTime:
            return Maybe(_view.MyRoll == Godfather ? Often : 0, Code::CapoSelectGunSort, {}, _chance.Next(2));
        // These two break instead of returning, so that the player whose turn it is queues his day
        // taps first and then goes on to PlayOwnTurn, which passes the turn.
        case Times::Day:
        case Times::ChallengeTime: PlayDay(); break;
        default: break;
    }
    if (_view.Nobat == _userId) PlayOwnTurn();
}

void SimulatedClient::PlayDay() {
    const MiniMafiaGame& seat = OwnSeat();
    // Two draws decide here: a like comes with a probability of 0.03 * 0.8 = 0.024, a challenge
    // request with 0.006.
    Maybe(Rarely, _chance.Chance(Often) ? Code::Like : Code::RequestChallenge);
    if (seat.HaveRealRiflemanShot) Maybe(Sometimes, Code::KillPlayerWithRealRiflemanShot, Pick());
    if (seat.HaveFakeRiflemanShot) Maybe(Sometimes, Code::KillPlayerWithFakeRiflemanShot, Pick());
    if (seat.AnaBomb) Maybe(Sometimes, Code::BombAnaChange, Pick());
    if (seat.BombOnMe || _view.MyRoll == Mohafez)
        Maybe(Sometimes, Code::DeActiveBomb, {std::to_string(_chance.Next(BombCodes))});
    if (_view.MyRoll == Cowboy && _view.DayCount > 1) Maybe(Sometimes, Code::CowboyTarget, Pick());
    if (_view.MyRoll == AdvancedSheriff && _view.DayCount > 1) Maybe(Sometimes, Code::AdvancedSheriffTarget, Pick());
    if (_view.MyRoll == Yaghi && _view.ActiveYaghi) Maybe(Sometimes, Code::YaghiTarget, Pick());
}

void SimulatedClient::PlayOwnTurn() {
    // The returned test holds a reference to the list, so it must be given a list that outlives
    // the Pick, as those in _view do.
    const auto among = [](const UserIds& ids) {
        return [&ids](const MiniMafiaGame& seat) { return IsExist(ids, seat.UserId); };
    };
    switch (_view.GameTime) {
        case Times::Day:
            if (OwnSeat().IHaveArchitectCard) Maybe(Often, Code::Architect_DuelOpponentSelect, Pick());
            Maybe(Sometimes, _view.SuperChallengeMode ? Code::SuperChallengeBattle : Code::Get_Challenge, Pick());
            Maybe(Rarely, _chance.Chance(0.5) ? Code::GreenColorFull : Code::RedColorfull, Pick());
            break;
        case Times::SelectCover:
        case Times::SelectTarget:
        case Times::SelectCoverOrTarget: return Maybe(Often, Code::Get_Challenge, Pick());
        case Times::SelectNamaiandeh_1:
        case Times::VotingForSelectAdjective: return Maybe(Often, Code::Vot, Pick());
        case Times::Namaiandeh_1_Speak:
        case Times::Namaiandeh_2_Speak: return Maybe(Often, Code::SelectTargetofNamaiandeh, Pick());
        case Times::AdjectiveSpecking: return Maybe(Often, Code::AdjectiveTargets, Pick(2));
        case Times::AdjectiveFiringTime:
            return Maybe(Often, Code::AdjectiveTargets2, Pick(2, among(_view.AdjectiveTargetList)));
        case Times::VottingForRemovePlayer_Investigator:
            return Maybe(Often, Code::VotForRemoveInInvestigator, Pick(1, among(_view.PlayersComeToInvestorDefence)));
        case Times::JigsawKillingTarget:
            return Maybe(Often, Code::JigsawkillTarget, Pick(1, among(_view.PlayersComeJigsawRoom)));
        case Times::Triple_SelectTarget:
            // Seats already chosen for the vote are left out, so that a second pick does not name
            // the same player. He may name himself.
            return Maybe(Often, Code::TripleSelectTarget,
                         Pick(1, [](const MiniMafiaGame& seat) { return IsAlive(seat) && !StandsTrial(seat); }));
        case Times::Architect_DuelVoting:
        case Times::Triple_Voting: return Maybe(Often, Code::Vot, Pick(1, StandsTrial));
        // The testament's own panels need their time.
        case Times::Vasiat: return;
        default: break;
    }
    // Reached from the day and from the phases without a case of their own. It is queued last,
    // because what he does in his turn has to go out before he gives it up.
    Tap(Code::ChaneNobatToNextPlayer);
}

void SimulatedClient::PlayMafiaTeam() {
    // OnView has already turned the dead away, so only living members get past this line.
    if (_view.IsFirstNight || GetRollGroup(_view.MyRoll) != Group::Mafia) return;
    Maybe(Often, Code::MafiaShot,
          Pick(1, [](const MiniMafiaGame& seat) { return IsAlive(seat) && !IsTeammate(seat); }));
    Maybe(Rarely, Code::RemoveAllMyTarget);
    // What follows belongs to the Mafia's leader alone.
    if (_view.UOMUId != _userId) return;
    if (_view.ActiveNegotiatir) Maybe(Sometimes, Code::ToNightWeHaveNegotitor);
    if (_view.ActiveSodagari) Maybe(Sometimes, Code::PlaySodagary);
    if (_view.ActiveYakuzai) Maybe(Sometimes, Code::PlayActiveYakuzai);
    if (_view.ActiveMardeGhaviShot) Maybe(Sometimes, Code::PlayActiveMardeGhaviShot);
    // The lover's revenge takes precedence over the guess at a role. In both, the announcement
    // must go before the targets, and a single decision covers the pair, so neither tap is queued
    // without the other.
    if (_view.ActiveLoverShot) {
        Tap(Code::PlayLoverRevenge);
        Tap(Code::LoverRevengeShot, Pick(2));
    } else if (_view.ActiveNatoii && _chance.Chance(Sometimes)) {
        Tap(Code::ToNightWeHaveNato);
        Tap(Code::Natoii, PickAndGuess());
    }
}

void SimulatedClient::UseAbility(Rolls role, int count) {
    // The role is a parameter because a borrowed one may be played. This list may include the
    // player himself, but nobody whom the view bars as a target.
    const UserIds living = Pick(count, [&](const MiniMafiaGame& seat) {
        return IsAlive(seat) && !IsExist(_view.NotSelectUsersForTarget, seat.UserId);
    });
    switch (role) {
        case angel:
        case Constantine:
        case Ostrakar:
        // While nobody is dead the target list is empty, and the tap is still queued.
        case Hezarchehreh: return Tap(GetRollActions(role), Pick(1, IsDead));
        case Badger: return Tap(Code::BadgerQueryRequest, Pick(1, IsDead));
        case AdvancedDoctor: return Tap(Code::PowerfullDoctorSave, living);
        case JackSparrow: return Tap(Code::SparrowEnchant, living);
        case Priest: return Tap(Code::PriestTarget, living);
        case investigator: return Tap(Code::SendInvestigatorTargetsToServer, living);
        case Spider: return Tap(Code::SpiderTargets, living);
        case Hacker: return Tap(Code::NewHackerTarget, living);
        case Quellmoor: return Tap(Code::QuellTargets, living);
        case Architect: return Tap(Code::Architect_PlaceCard, Pick(2));
        case AdvancedPsychologist: return Tap(Code::AdvancedPsychologistTarget, Pick(2));
        case Bulletproof: return Tap(Code::GameQuery);
        case Sherlock: return Tap(Code::SherlockAction, PickAndGuess());
        case AdvancedNato: return Tap(Code::AdvancedNatoTarget, PickAndGuess());
        case Natli: return Tap(Code::NatliTarget, PickAndGuess());
        case Monika: return Tap(Code::MonikaTarget, Pick(), _chance.Next(2));
        case Anarchist: return Tap(Code::AnashistTarget, living, _chance.Next(1, 4));
        case Hannibal:
            return Tap(_view.GameTime == Times::Night ? Code::Hannibal_NightTarget : Code::Hannibal_PurchaseTarget,
                       living);
        // Target holds two strings, the seat and the bomb's code. With nobody left to choose he
        // names himself, since front() needs an element.
        case Bomber:
            return Tap(Code::BomberTarget,
                       {living.empty() ? _userId : living.front(), std::to_string(_chance.Next(BombCodes))});
        case Rifleman:
        case AdvancedRifleman: Tap(Code::Rifleman2_Fake, living); return Maybe(Often, Code::Rifleman2_Real, Pick());
        default:
            // A role that simply picks among the living needs no case above: its code comes from
            // GetRollActions, and a role without an ability has None and taps nothing.
            if (GetRollActions(role) != Code::None) Tap(GetRollActions(role), living);
    }
}

void SimulatedClient::OnAction(const MiniMafiaAction& action) {
    if (action.UserId == _userId) return OnCallByName(action);
    const bool isWoken = IsExist(action.UserIDs, _userId);
    switch (action.AdditionalAction) {
        // The bool serves as the probability: 1 if he is among those woken, 0 if not.
        case Code::WakeUpGuideTarget: return Maybe(isWoken, Code::TargetOfGuideTarget, Pick());
        case Code::WakeupSoliderTarget: return Maybe(isWoken, Code::SoliderTargetFeedback, Pick());
        case Code::WakeupAdvancedPsychologistTarget:
            // An if, not a zero probability, because the arguments are built before Maybe draws:
            // at(1) would run for the others too, and it throws on a list of fewer than two.
            if (isWoken) Maybe(Often, Code::AdvancedPsychologistReback, {action.Target.at(1)});
            return;
        case Code::WakeUpAdvancedCommander:
            return Maybe(Sometimes, Code::AdvancedCommanderTarget, {action.UserIDs.at(0)});
        case Code::WakeupGhazi: return Maybe(IsExist(action.Target, _userId), Code::GhaziTarget, {_userId});
        case Code::WakeUpSacrifice: return Maybe(_view.MyRoll == Sacrifice ? Often : 0, Code::SacrificeTarget);
        case Code::ContinueInvestion:
            return Maybe(_view.MyRoll == investigator ? Sometimes : 0, Code::NoContinueInvestion);
        default: return;
    }
}

void SimulatedClient::OnCallByName(const MiniMafiaAction& action) {
    if (action.ForGod) return;
    switch (action.AdditionalAction) {
        case Code::WakeUpGuard: return Tap(Code::SendGuardTargetToServer, Pick(_view.CountOfTarget));
        case Code::WakeupGerogangir: return Tap(Code::GerogangirTarget, Pick());
        case Code::ShowSelectMafiaForKillPanel: return Tap(Code::SelectedForKill, Pick(1, IsTeammate));
        case Code::WakeUpGeneral: return Maybe(Often, Code::SendTargetOfGeneral, Pick());
        case Code::WakeupMaylor:
            return Maybe(Sometimes, _chance.Chance(0.5) ? Code::CancelVotting : Code::DirectionalRemovePlayer,
                         Pick(1, &MiniMafiaGame::InDefance));
        case Code::WakeUpTerrist: return Tap(Code::TerroristTarget, Pick());
        case Code::WakeupRosvaghar: return Tap(Code::RosvagharTarget, Pick());
        case Code::WakeUpSheriff: return Tap(Code::SheriffTarget, Pick());
        case Code::SelectFinalCart: return Maybe(Often, Code::UsedFinalCart, {std::to_string(_chance.Next(CardCount))});
        // Number tells which card was drawn. Only the one that reveals the dead needs a dead
        // target; the others go to a living player.
        case Code::UsedFinalCart:
            return Tap(Code::SendTargetOfFinalCart,
                       FinalCart{action.Number} == FinalCart::RevealTheDead ? Pick(1, IsDead) : Pick());
        case Code::WakeupGodfatherForVot:
            return Tap(_chance.Chance(0.5) ? Code::IncreaseNamaiandehVot : Code::decreaseNamaiandehVot,
                       {_chance.Pick(action.Target)});
        case Code::Hannibal_WakeUpCandidateForOffer:
            return Tap(_chance.Chance(Often) ? Code::Hannibal_OfferAccept : Code::Hannibal_OfferReject);
        case Code::OstrakarAction: return Maybe(Often, Code::OstrakarActionResponse, action.Target);
        case Code::NewStopGame_GodAbility: return Maybe(Often, Code::ContinueGame_GodAbility);
        // IsTeammate accepts his own seat, so the last living Mafia member still finds a pick and
        // at(0) has an element. The second name is drawn from all the seats without a filter.
        case Code::PlaySodagary:
            return Tap(Code::SodagaryInBazpors,
                       {Pick(1, IsTeammate).at(0), _chance.Pick(_view.MiniMafiaGameList).UserId});
        case Code::DozdTarget:
        case Code::HezarchehrehTarget:
            // As on the real table, he goes on naming this victim ever after.
            _ownerActionUserId = action.Target.at(0);
            // The borrowed role arrives in MafiaRollShot and its number of targets in Number. If
            // it is Sherlock, he taps SherlockAction with a seat and a guess, yet SenderRoll still
            // carries his own role.
            return UseAbility(action.MafiaRollShot, action.Number);
        default: return;
    }
}

// Runs on each view of the moderator's. The chances below add up to 0.075, or about one tap in
// thirteen views.
void SimulatedClient::Moderate() {
    constexpr double OnceInAWhile = 0.01;
    for (const Code power : {Code::StopGame_GodAbility, Code::GodAbility_ChangeNobat, Code::ToggleSuperChallengeMode,
                             Code::GodAbility_ForceResumeTurn, Code::GodAbility_GetGameQuery}) {
        Maybe(OnceInAWhile, power);
    }
    // These change the game's course more than the powers above, and at 0.0025 a view each comes
    // about once in 400 views.
    for (const Code power : {Code::GodAbility_ForceStartNight, Code::GodAbility_ForceStartDay})
        Maybe(OnceInAWhile / 4, power);
    for (const Code power :
         {Code::KillPlayer_GodAbility, Code::GodAbility_MoveToDefence, Code::GodAbility_SilentPlayer})
        Maybe(OnceInAWhile / 4, power, Pick());
    Maybe(OnceInAWhile / 4, Code::HealPlayer_GodAbility, Pick(1, IsDead));
    Maybe(OnceInAWhile, Code::GodAbility_GrantExtraTurn, {_view.Nobat});
}

// Signs the tap with the room and role of the latest view. The owner's id stays at its initial
// value until a role is borrowed, and from then on goes with each tap.
void SimulatedClient::Tap(Code code, UserIds target, int number) {
    MiniMafiaAction& action = _taps.emplace_back(code, _view.RoomID, _userId);
    action.Target = std::move(target);
    action.Number = number;
    action.SenderRoll = _view.MyRoll;
    action.OwnerActionUserId = _ownerActionUserId;
}

// The caller's arguments are evaluated first, so a Pick() among them uses up random draws even
// when no tap follows.
void SimulatedClient::Maybe(double probability, Code code, UserIds target, int number) {
    if (_chance.Chance(probability)) Tap(code, std::move(target), number);
}

// A given test replaces the usual filter instead of narrowing it: without one the dead and the
// player himself are left out, with one they pass unless it bars them. The moderator is never
// picked. The list is shuffled before it is cut, so a count of 2 among five fitting seats gives
// two random ones, and among one fitting seat just that one.
UserIds SimulatedClient::Pick(int count, const SeatTest& test) {
    UserIds picks;
    for (const MiniMafiaGame& seat : _view.MiniMafiaGameList) {
        if (!seat.IsGod && (test ? test(seat) : IsAlive(seat) && !seat.IsMainPlayer)) picks.push_back(seat.UserId);
    }
    _chance.Shuffle(picks);
    picks.resize(std::min<std::size_t>(picks.size(), count));
    return picks;
}

// The target and the role's name are drawn independently, so the guess is right only by luck. The
// name must come second, after the seat's id.
UserIds SimulatedClient::PickAndGuess() {
    UserIds guess = Pick();
    guess.push_back(GetRollName(_chance.Pick(_view.AllRollsInRoom)));
    return guess;
}

// Needs a view in which a seat is marked as his own. The reference points into _view and holds
// only until the next view replaces it.
const MiniMafiaGame& SimulatedClient::OwnSeat() const {
    return *std::ranges::find_if(_view.MiniMafiaGameList, &MiniMafiaGame::IsMainPlayer);
}

}  // namespace pelmix::mafia
