/*
 * Maps an action code to the conditions it must meet and the function that carries it out. The
 * constants and helpers at the top build the sender and phase columns, Rules sets them beside each
 * code, and the functions at the end give out the whole table or one row. It is all constant data,
 * so a lookup changes nothing. A row holds only the broad conditions; finer ones, such as whether
 * a player really has a gun, are left to the handler. A new code needs a row here and, if it is
 * not to wait for the night, an entry in FastCodes.
 */
#include "games/mafia/server/action_table.h"

#include "games/mafia/server/abilities/citizen_day.h"
#include "games/mafia/server/abilities/citizen_night.h"
#include "games/mafia/server/abilities/decisions.h"
#include "games/mafia/server/abilities/duels.h"
#include "games/mafia/server/abilities/independents.h"
#include "games/mafia/server/abilities/mafia_roles.h"
#include "games/mafia/server/abilities/mafia_team.h"
#include "games/mafia/server/abilities/rifleman.h"
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/moderator.h"
#include "games/mafia/server/night/handshake.h"
#include "games/mafia/server/scenarios/scenarios.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;
using R = Rolls;

// Lets moderators through as well, which AnyPlayer does not. ChaneNobatToNextPlayer is open to
// everyone in this way, and GodAbility_ChangeNobat leads to the same handler under the Moderator
// rule.
constexpr SenderRule Anyone{From::Anyone};
// Tests the seat and not the role, for rights that do not come from a role. A gun may be given to
// a player of any role, so the shots use this rule and ProcessRiflemanShots relies on TakeGun to
// find out whether the sender has one. Where time matters, the row adds a phase set, as Vot does
// with InVotes.
constexpr SenderRule AnyPlayer{From::Player};
// No row with this rule names a phase, so the table does not tie a moderator to any time. The five
// codes from KillPlayer_GodAbility to GodAbility_SilentPlayer share ProcessGodAbilities and have
// the same conditions, so only the code in the action tells them apart.
constexpr SenderRule Moderator{From::Moderator};
// Lists no roles, so it is the side that lets a sender in. The kind itself waits for the first
// night to pass, and rows such as Natoii need no phase for that.
constexpr SenderRule MafiaTeam{From::MafiaTeam};
// The roles do not narrow the team here: they are the ones that let in a thief who took them. A
// member of the team may send MafiaShot whatever his role, while a thief needs to have taken
// OrdinaryMafia or Lover. Adding a role would let in more thieves and change nothing for the team.
constexpr SenderRule MafiaShooter{From::MafiaTeam, {R::OrdinaryMafia, R::Lover}};
// The rows with this rule aim at Nothing, so a target sent along is dropped before the handler
// could use it. Names travel under a separate code with its own rule: PlaySodagary comes from the
// acting member alone, SodagaryInBazpors from the team.
constexpr SenderRule ActingMember{From::ActingMember};
// The open prompt takes the place of role and phase: no row with this rule sets a phase, and the
// codes are all in FastCodes, so an answer runs on arrival. Whoever asks a player something has to
// open the prompt for the very code that the answer will carry. Where there are two answers, such
// as Hannibal_OfferAccept and Hannibal_OfferReject, both codes must be covered.
constexpr SenderRule Prompted{From::Prompted};

// Looks at the role alone, with no test of the night ability and no way in for a thief.
// Role(R::Mayor) holds the pair Mayor and None. The None matches nobody, because SenderRule::Names
// refuses it before searching, so a sender without a role does not slip in through the empty
// place.
constexpr SenderRule Role(Rolls role, Rolls other = R::None) {
    // Either role is enough and their order has no meaning. The array has two places, so a third
    // role would need a wider one in SenderRule too.
    return {From::Role, {role, other}};
}

// Choosing between Role and Ability decides whether a stolen role may use a code. HerbalistTarget
// is an Ability row and open to a thief who took the role tonight; HerbalistTargetSave is a Role
// row and closed to him. Ability also turns away the role's own player while the night ability is
// not available.
constexpr SenderRule Ability(Rolls role, Rolls other = R::None) {
    // With two roles given, as for sniperShot, both Sniper and AdvancedSniper pass;
    // AdvancedsniperShot names only the second and so refuses a plain Sniper.
    return {From::Ability, {role, other}};
}

// Used by the gun shots and the bomb codes, which run on arrival. Without it their rows would fall
// back on the default PhaseSet, which holds every phase, and a shot could be fired at night or
// during a vote. Each phase takes the bit of its number: number 3 would set 1 << 3 = 8, and
// Contains tests that same bit. Numbers must stay below 64, the width of the word.
constexpr PhaseSet InTalk{Times::Day, Times::ChallengeTime};
// Needed by codes that run on arrival but belong to the night, such as QuellTargets and
// PlaySodagary. A held code needs no phase for this, since it is taken only while the night's
// window is open. A code in FastCodes does not go through that window, so its row has to keep it
// out of the day. Think of this set when moving a night code into FastCodes.
constexpr PhaseSet AtNight{Times::Night};
// The one code Vot serves all eight of these votes, while VotSystem_2 and RemovePlayerVot are each
// tied to a single phase of the list. A new vote that is cast with Vot must be added here, or its
// phase will not match. VottingForRemovePlayer_Investigator is not needed, as that vote has its
// own code, VotForRemoveInInvestigator.
constexpr PhaseSet InVotes{Times::VottingTime,
                           Times::VottingForRemovePlayer,
                           Times::VotingForGiveTheAntidote,
                           Times::VotingForSelectAdjective,
                           Times::SelectNamaiandeh_1,
                           Times::SelectNamaiandeh_2,
                           Times::Architect_DuelVoting,
                           Times::Triple_Voting};

// Whether a code runs on arrival or is held for the night is told in action_sets.h.
// clang-format off
constexpr ActionRule Rules[] = {
    // Reactions, and requests that are no part of the rules.
    {Code::None, Anyone, Aim::Nothing, ProcessNonGameActions},
    {Code::Like, Anyone, Aim::Nothing, ProcessNonGameActions},
    {Code::DisLike, Anyone, Aim::Nothing, ProcessNonGameActions},
    {Code::ShowSticker, Anyone, Aim::Texts, ProcessShowSticker},
    {Code::CallMe, AnyPlayer, Aim::Player, ProcessCallMeAction},
    {Code::RemoveAllMyTarget, Anyone, Aim::Nothing},
    {Code::GreenColorFull, Anyone, Aim::Player, ProcessGreenColorFull},
    {Code::RedColorfull, Anyone, Aim::Player, ProcessRedColorfull},

    // The day.
    {Code::ChaneNobatToNextPlayer, Anyone, Aim::Nothing, ProcessChaneNobatToNextPlayer},
    {Code::RequestChallenge, AnyPlayer, Aim::Nothing, ProcessRequestChallenge},
    {Code::Get_Challenge, AnyPlayer, Aim::Player, ProcessGetChallenge},
    {Code::SuperChallengeBattle, AnyPlayer, Aim::Player, ProcessGiveSuperChallenge, {Times::Day}},
    {Code::Vot, AnyPlayer, Aim::Player, ProcessVot, InVotes},
    {Code::VotSystem_2, AnyPlayer, Aim::Player, ProcessVotSystem2, {Times::VottingTime}},
    {Code::RemovePlayerVot, AnyPlayer, Aim::Player, ProcessRemovePlayerVot, {Times::VottingForRemovePlayer}},
    {Code::CancelVotting, Role(R::Mayor), Aim::Nothing, ProcessCancelVotting},
    {Code::DirectionalRemovePlayer, Role(R::Mayor), Aim::LivingPlayer, ProcessDirectionalRemovePlayer},
    {Code::UsedFinalCart, Prompted, Aim::Texts, ProcessUsedFinalCart},
    {Code::SendTargetOfFinalCart, Prompted, Aim::Player, ProcessSendTargetOfFinalCart},
    {Code::RequestGameQuery, AnyPlayer, Aim::Nothing, ProcessRequestGameQuery},

    // The moderator's powers.
    {Code::GodAbility_ChangeNobat, Moderator, Aim::Nothing, ProcessChaneNobatToNextPlayer},
    {Code::DisableVote, Moderator, Aim::Player, ProcessDisableVote},
    {Code::KillPlayer_GodAbility, Moderator, Aim::Player, ProcessGodAbilities},
    {Code::HealPlayer_GodAbility, Moderator, Aim::Player, ProcessGodAbilities},
    {Code::OpenPlayerMic_GodAbility, Moderator, Aim::Player, ProcessGodAbilities},
    {Code::ClosePlayerMic_GodAbility, Moderator, Aim::Player, ProcessGodAbilities},
    {Code::GodAbility_SilentPlayer, Moderator, Aim::Player, ProcessGodAbilities},
    {Code::StopGame_GodAbility, Moderator, Aim::Nothing, ProcessStopGameGodAbility},
    {Code::ContinueGame_GodAbility, Moderator, Aim::Nothing, ProcessContinueGameGodAbility},
    {Code::GodAbility_GetGameQuery, Moderator, Aim::Nothing, ProcessGodAbilityGetGameQuery},
    {Code::GodAbility_MoveToDefence, Moderator, Aim::Player, ProcessGodAbilityMoveToDefence},
    {Code::GodAbility_RemovePlayerFromDefence, Moderator, Aim::Player, ProcessGodAbilityRemovePlayerFromDefence},
    {Code::GodRequestPlayerActions, Moderator, Aim::Texts, ProcessGodRequestPlayerActions},
    {Code::GodAbility_GrantExtraTurn, Moderator, Aim::LivingPlayer, ProcessGodAbility_GrantExtraTurn},
    {Code::GodAbility_ChangeTimers, Moderator, Aim::Texts, ProcessGodAbility_ChangeTimers},
    {Code::GodAbility_ForceStartNight, Moderator, Aim::Nothing, ProcessGodAbility_ForceStartNight},
    {Code::GodAbility_ForceStartDay, Moderator, Aim::Nothing, ProcessGodAbility_ForceStartDay},
    {Code::GodAbility_ForceResumeTurn, Moderator, Aim::Nothing, ProcessGodAbility_ForceResumeTurn},
    {Code::GodAbility_LockStickers, Moderator, Aim::Nothing, ProcessGodAbility_LockStickers},
    {Code::ToggleSuperChallengeMode, Moderator, Aim::Nothing, ProcessToggleSuperChallengeMode},
    {Code::FreeExit, Moderator, Aim::Nothing, ProcessFreeExitAction},
    {Code::GodCall, Moderator, Aim::Texts, ProcessNonGameActions},
    {Code::CallByGodAbilityToCity, Moderator, Aim::Texts, ProcessNonGameActions},
    {Code::CallByGodAbilityToMafia, Moderator, Aim::Texts, ProcessNonGameActions},
    {Code::CallByGodAbilityToFreemasonryLink, Moderator, Aim::Texts, ProcessFreemasonryLink},
    {Code::DisableMafiaShot, Moderator, Aim::Texts},
    {Code::ChangeToMafia, Moderator, Aim::Texts},

    // The citizens' night abilities.
    {Code::PowerfullDoctorSave, Ability(R::Doctor, R::AdvancedDoctor), Aim::Players, ProcessPowerfullDoctorSave},
    {Code::sniperShot, Ability(R::Sniper, R::AdvancedSniper), Aim::Player, ProcessSniperShot},
    {Code::AdvancedsniperShot, Ability(R::AdvancedSniper), Aim::Player, ProcessAdvancedsniperShot},
    {Code::detectorQueryAction, Ability(R::Detective), Aim::Player, ProcessDetectorQueryAction},
    {Code::AdvancedDetectiveTargets, Ability(R::AdvancedDetective), Aim::Players, ProcessAdvancedDetectiveTarget},
    {Code::silent, Ability(R::Psychiatrist), Aim::Player, ProcessSilent},
    {Code::SendToPrison, Ability(R::Prisoner), Aim::Player, ProcessSendToPrison},
    {Code::JoinToResearchFollow, Ability(R::ResearchFellow), Aim::Player, ProcessJoinToResearchFollow},
    {Code::CommandoShot, Ability(R::commando), Aim::Player, ProcessCommandoShot},
    {Code::SendCommandoTargetToServer, Ability(R::commando), Aim::Player, ProcessSendCommandoTarget},
    {Code::Reporter, Ability(R::Reporter), Aim::Player, ProcessReporter},
    {Code::OshenTarget, Ability(R::Oshen), Aim::Player, ProcessOshenTarget},
    {Code::Bodyguard, Ability(R::Bodyguard), Aim::Player, ProcessBodyguard},
    {Code::SpiderTargets, Ability(R::Spider), Aim::TwoPlayers, ProcessSpiderTargets},
    {Code::LeonShot, Ability(R::ProfessionalLeon), Aim::Player, ProcessLeonShot},
    {Code::Angel, Ability(R::angel), Aim::Player, ProcessAngel},
    {Code::KanesFellowCitizenShot, Ability(R::KanesFellowCitizen), Aim::Player, ProcessKanesFellowCitizenShot},
    {Code::ConstantineShot, Ability(R::Constantine), Aim::Player, ProcessConstantineShot},
    {Code::MineghozarTarget, Ability(R::Mainegozar), Aim::Player, ProcessMineghozarTarget},
    {Code::GuideTarget, Ability(R::Guide), Aim::Player, ProcessGuideTarget},
    {Code::CitizianLawyerAction, Ability(R::CitizianLawer), Aim::Player, ProcessCitizianLawyerAction},
    {Code::BlacksmithShot, Ability(R::Blacksmith), Aim::Player, ProcessBlacksmithShot},
    {Code::SoliderTarget, Ability(R::Solider), Aim::Player, ProcessSoliderTarget},
    {Code::Hero, Ability(R::Hero), Aim::Player, ProcessHero},
    {Code::FreemasonryModeratorTarget, Ability(R::FreemasonryModerator, R::Freemasonry), Aim::Player,
        ProcessFreemasonryModeratorTarget},
    {Code::HerbalistTarget, Ability(R::Herbalist), Aim::Player, ProcessHerbalistAction},
    {Code::SurrogateTarget, Ability(R::surrogate), Aim::Player, ProcessSurrogateAction},
    {Code::ProsecutorAction, Ability(R::Prosecutor), Aim::Player, ProcessProsecutorAction},
    {Code::AdvancedPsychologistTarget, Ability(R::AdvancedPsychologist), Aim::TwoPlayers,
        ProcessAdvancedPsychologistTargetAction},
    {Code::HunterTarget, Ability(R::Hunter), Aim::Player, ProcessHunterTargetAction},
    {Code::PriestTarget, Ability(R::Priest), Aim::Player, ProcessPriestTarget},
    {Code::BadgerQueryRequest, Ability(R::Badger), Aim::Player, ProcessBadgerQueryRequest},
    {Code::MonikaTarget, Ability(R::Monika), Aim::Player, ProcessMonikaTargetAction},
    {Code::JonathanTarget, Ability(R::Jonathan), Aim::Player, ProcessJonathanTargetAction},
    {Code::CarolineTarget, Ability(R::Caroline), Aim::Player, ProcessCarolineTargetAction},
    {Code::OstrakarAction, Ability(R::Ostrakar), Aim::Player, ProcessOstrakarAction},
    {Code::QuellTargets, Ability(R::Quellmoor), Aim::Players, ProcessQuellTargets, AtNight},
    {Code::Avenger_SelectTarget, Ability(R::Avenger), Aim::LivingPlayer, ProcessAvengerTarget},
    {Code::GameQuery, Ability(R::Bulletproof), Aim::Nothing, ProcessBulletproofGameQuery},
    {Code::gameQuery, Ability(R::Bulletproof), Aim::Nothing},

    // Abilities that act by blocking or turning the other held actions.
    {Code::Escort, Ability(R::Escort), Aim::Player},
    {Code::BusDriverTarget, Ability(R::BusDriver), Aim::Players},
    {Code::SaqiTarget, Ability(R::Saqi), Aim::Player},
    {Code::WizardTarget, Ability(R::Wizard), Aim::Player},
    {Code::MatadorTarget, Ability(R::Matador), Aim::Player},
    {Code::HackerTarget, Ability(R::Hacker), Aim::Players},
    {Code::NewHackerTarget, Ability(R::Hacker), Aim::Players},
    {Code::VarkelTarget, Ability(R::Varkel), Aim::Player},
    {Code::GetHostage, Ability(R::HostageTaker), Aim::Player},

    // The wake-ups before the night, which read the held actions when their time is up.
    {Code::SendGuardTargetToServer, Role(R::Guard, R::AdvancedGuard), Aim::Players, nullptr, {Times::WakeUpGuard}},
    {Code::SendGuardTarget_2_ToServer, Role(R::Guard, R::AdvancedGuard), Aim::Players, nullptr, {Times::WakeUpGuard}},
    {Code::GerogangirTarget, Role(R::HostageTaker), Aim::Player, nullptr, {Times::WakeUpGrogangir}},

    // The Mafia as a team.
    {Code::MafiaShot, MafiaShooter, Aim::Player, ProcessMafiaShot},
    {Code::ToNightWeHaveNato, ActingMember, Aim::Nothing, ProcessToNightWeHaveNato, AtNight},
    {Code::Natoii, MafiaTeam, Aim::PlayerAndText, ProcessNatoii},
    {Code::ToNightWeHaveNegotitor, MafiaTeam, Aim::Nothing, ProcessToNightWeHaveNegotitor, AtNight},
    {Code::Negotiator, Ability(R::Negotiatir), Aim::Player, ProcessNegotiatir},
    {Code::PlaySodagary, ActingMember, Aim::Nothing, ProcessPlaySodagary, AtNight},
    {Code::SodagaryInBazpors, MafiaTeam, Aim::TwoPlayers, ProcessSodagaryInBazpors},
    {Code::PlayActiveYakuzai, ActingMember, Aim::Nothing, ProcessPlayActiveYakuzai},
    {Code::YakuzaTarget, Ability(R::Yakuza), Aim::Player, ProcessYakuzaTargetAction},
    {Code::PlayActiveMardeGhaviShot, ActingMember, Aim::Nothing, ProcessPlayActiveMardeGhaviShot},
    {Code::MardeGhaviTarget, Ability(R::MardeGhavi), Aim::Player, ProcessMardeGhaviTargetAction},
    {Code::PlayLoverRevenge, ActingMember, Aim::Nothing, ProcessPlayLoverRevenge, AtNight},
    {Code::LoverRevengeShot, Role(R::Godfather, R::Gravenor), Aim::OneOrTwo, ProcessLoverRevengeShot},
    {Code::SelectedForKill, MafiaTeam, Aim::Player, ProcessSelectedForKill},

    // The Mafia's own roles.
    {Code::HealToMafia, Ability(R::DoctorLector), Aim::Player, ProcessHealToMafia},
    {Code::Natashaii, Ability(R::Natasha), Aim::Player, ProcessNatashaii},
    {Code::Impose, Ability(R::Impostor), Aim::Player, ProcessImpose},
    {Code::Lawyer, Ability(R::Lawyer), Aim::Player, ProcessLawyer},
    {Code::MagicianTarget, Ability(R::Magician), Aim::Player, ProcessMagicianTarget},
    {Code::BomberTarget, Ability(R::Bomber), Aim::PlayerAndText, ProcessBomberTarget},
    {Code::Shaughter, Ability(R::Shaughter), Aim::Player, ProcessShaughter},
    {Code::DozdTarget, Ability(R::Dozd), Aim::Player, ProcessDozdTargetAction},
    {Code::KharabKarTarget, Ability(R::Kharabkar), Aim::Player, ProcessKharabKarTargetAction},
    {Code::AdvancedNatoTarget, Ability(R::AdvancedNato), Aim::PlayerAndText, ProcessAdvancedNatoTargetAction},
    {Code::MafiaSpecialTarget, Ability(R::MafiaSpecial), Aim::Player, ProcessMafiaSpecialTargetAction},
    {Code::NatliTarget, Ability(R::Natli), Aim::PlayerAndText, ProcessNatliTargetAction},

    // The independents and the wolves.
    {Code::Killer, Ability(R::Killer), Aim::Player, ProcessKiller},
    {Code::ZudiakTarget, Ability(R::Zudiak), Aim::Player, ProcessZudiakTarget},
    {Code::SherlockAction, Ability(R::Sherlock), Aim::PlayerAndText, ProcessSherlockAction},
    {Code::SparrowEnchant, Ability(R::JackSparrow), Aim::Player, ProcessSparrowEnchant},
    {Code::HezarchehrehTarget, Ability(R::Hezarchehreh), Aim::Player, ProcessHezarchehrehTargetAction},
    {Code::AnashistTarget, Ability(R::Anarchist), Aim::Player, ProcessAnashistTargetAction},
    {Code::JigsawTarget, Ability(R::Jigsaw), Aim::Players, ProcessJigsawTargetAction},
    {Code::MalariaTarget, Ability(R::Malaria), Aim::Players, ProcessMalariaTargetAction},
    {Code::GorgnamaTarget, Ability(R::Gorgnama), Aim::Player, ProcessGorgnamaTargetAction},

    // Guns and bombs.
    {Code::Rifleman2_Fake, Ability(R::Rifleman, R::AdvancedRifleman), Aim::Player, ProcessRiflemanGuns},
    {Code::Rifleman2_Real, Ability(R::Rifleman, R::AdvancedRifleman), Aim::Player, ProcessRiflemanGuns},
    {Code::SelectGun, AnyPlayer, Aim::Player, ProcessRiflemanShots, InTalk},
    {Code::KillPlayerWithRealRiflemanShot, AnyPlayer, Aim::LivingPlayer, ProcessRiflemanShots, InTalk},
    {Code::KillPlayerWithFakeRiflemanShot, AnyPlayer, Aim::LivingPlayer, ProcessRiflemanShots, InTalk},
    {Code::DeActiveBomb, AnyPlayer, Aim::Texts, ProcessDeActiveBomb, InTalk},
    {Code::BombAnaChange, AnyPlayer, Aim::LivingPlayer, ProcessBombAnaChangeAction, InTalk},

    // Abilities of the day.
    {Code::CowboyTarget, Role(R::Cowboy), Aim::LivingPlayer, ProcessCowboyTargetAction},
    {Code::AdvancedSheriffTarget, Role(R::AdvancedSheriff), Aim::LivingPlayer, ProcessAdvancedSheriffTarget},
    {Code::YaghiTarget, Role(R::Yaghi), Aim::LivingPlayer, ProcessYaghiTargetAction},
    {Code::SheriffTarget, Role(R::Sheriff), Aim::Player, ProcessSheriffTargetAction},
    {Code::Veto, Role(R::Mayor), Aim::Player, ProcessVeto},
    {Code::GhaziTarget, Role(R::Ghazi), Aim::Texts, ProcessGhaziTargetAction, {Times::VottingForRemovePlayer}},
    {Code::HerbalistTargetSave, Role(R::Herbalist), Aim::Nothing, ProcessHerbalistSave},
    {Code::JigsawkillTarget, AnyPlayer, Aim::Player, ProcessJigsawkillTargetAction, {Times::JigsawKillingTarget}},
    {Code::ShakeHands, AnyPlayer, Aim::LivingPlayer, ProcessShakeHands},

    // Answers to a wake-up or an offer.
    {Code::TargetOfGuideTarget, Prompted, Aim::Player, ProcessTargetOfGuideTarget},
    {Code::SoliderTargetFeedback, Prompted, Aim::Player, ProcessSoliderTargetFeedback},
    {Code::AdvancedCommanderTarget, Prompted, Aim::Player, ProcessAdvancedCommanderTargetAction},
    {Code::AdvancedPsychologistReback, Prompted, Aim::Player, ProcessAdvancedPsychologistRebackAction},
    {Code::OstrakarActionResponse, Prompted, Aim::Player, ProcessOstrakarActionResponse},
    {Code::SendTargetOfGeneral, Prompted, Aim::LivingPlayer, ProcessSendTargetOfGeneral},
    {Code::TerroristTarget, Prompted, Aim::Player, ProcessTerroristTarget},
    {Code::RosvagharTarget, Prompted, Aim::Player, ProcessRosvagharTarget},
    {Code::SacrificeTarget, Prompted, Aim::Nothing, ProcessSacrificeTarget},

    // The investigator's scenario.
    {Code::SendInvestigatorTargetsToServer, Ability(R::investigator), Aim::TwoPlayers, ProcessSendInvestigatorTargets},
    {Code::NoContinueInvestion, Role(R::investigator), Aim::Nothing, ProcessNoContinueInvestion},
    {Code::VotForRemoveInInvestigator, AnyPlayer, Aim::Player, ProcessVotForRemoveInInvestigator,
        {Times::VottingForRemovePlayer_Investigator}},

    // The representatives.
    {Code::IncreaseNamaiandehVot, Role(R::Godfather), Aim::Player, ProcessIncreaseNamaiandehVot},
    {Code::decreaseNamaiandehVot, Role(R::Godfather), Aim::Player, ProcessDecreaseNamaiandehVot},
    {Code::SelectTargetofNamaiandeh, AnyPlayer, Aim::Player, ProcessSelectTargetofNamaiandeh,
        {Times::Namaiandeh_1_Speak, Times::Namaiandeh_2_Speak}},
    {Code::IwantTargetOrCover, AnyPlayer, Aim::Nothing, ProcessIwantTargetOrCover},
    {Code::SelectCoverOfNamaiandeh, AnyPlayer, Aim::Player, ProcessSelectCoverOfNamaiandeh},
    {Code::MohafezNamaiandeh, Ability(R::MohafezNamaiande), Aim::Player, ProcessMohafezNamaiandeh},

    // The trusted player.
    {Code::AdjectiveTargets, AnyPlayer, Aim::OneOrTwo, ProcessAdjectiveTargets, {Times::AdjectiveSpecking}},
    {Code::AdjectiveTargets2, AnyPlayer, Aim::Texts, ProcessAdjectiveTargets2, {Times::AdjectiveFiringTime}},
    {Code::CapoSelectGunSort, Role(R::Godfather), Aim::Nothing, ProcessCapoSelectGunSort},

    // The architect and the triple.
    {Code::Architect_PlaceCard, Ability(R::Architect), Aim::TwoPlayers, ProcessArchitectPlaceCard},
    {Code::Architect_DuelOpponentSelect, AnyPlayer, Aim::LivingPlayer, ProcessArchitectDuelOpponentSelect,
        {Times::Day}},
    {Code::TripleMissionTarget, Ability(R::Triple), Aim::Player, ProcessTripleMissionTarget},
    {Code::TripleSelectTarget, AnyPlayer, Aim::LivingPlayer, ProcessTripleSelectTarget, {Times::Triple_SelectTarget}},

    // Hannibal's scenario.
    {Code::Hannibal_PurchaseTarget, Role(R::Hannibal), Aim::LivingPlayer, ProcessHannibalPurchaseTarget,
        {Times::Hannibal_PurchaseNight}},
    {Code::Hannibal_OfferAccept, Prompted, Aim::Nothing, ProcessHannibalOfferAccept},
    {Code::Hannibal_OfferReject, Prompted, Aim::Nothing, ProcessHannibalOfferReject},
    {Code::Hannibal_NightTarget, Ability(R::Hannibal), Aim::LivingPlayer, ProcessHannibalNightTarget, AtNight},
    {Code::HannibalHero_Target, Ability(R::HannibalHero), Aim::LivingPlayer, ProcessHannibalHeroTarget},
    {Code::Shadow_Target, Ability(R::Shadow), Aim::LivingPlayer, ProcessShadowTarget},
};
// clang-format on

}  // namespace

// Gives a view of the rows in the order they are written, without copying them. Rules lives as
// long as the program, so the span may be kept, and its length follows the array when rows are
// added.
std::span<const ActionRule> ActionRules() {
    return Rules;
}

// Null means that the code has no row, which is not the same as having nothing to run. Escort is
// found but its Handler is null, while ActiveVotSystem_2 has no row and gives null. Callers have
// to allow for both. Code::None has a row of its own and is found like any other code.
const ActionRule* FindActionRule(AdditionalAction code) {
    // Stops at the first row whose Code matches, so a second row for the same code would compile
    // but never be reached. Where two roles share a code, name both in one rule, as Rifleman2_Real
    // does. The rows need no sorting.
    const auto rule = std::ranges::find(Rules, code, &ActionRule::Code);
    // On a plain array the search returns a pointer, so a hit can be handed back as it is and
    // stays valid. A miss points one past the last row, which must not be read, and is turned into
    // null.
    return rule == std::end(Rules) ? nullptr : rule;
}

}  // namespace pelmix::mafia
