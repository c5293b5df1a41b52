/*
 * Answers four yes-or-no questions about a code by looking it up in four constant lists.
 * FastAction and PassesWhilePaused are true for a listed code, while IsActionDisplayable and
 * IsCopiedToModerators are true for one that is not listed. A new code left out of all four is
 * therefore held for the night, stopped by a pause, recorded and copied to the moderators. No list
 * is derived from another, so a code has to be entered in each one that applies to it.
 */
#include "games/mafia/server/action_sets.h"

#include <algorithm>

namespace pelmix::mafia {
namespace {

using enum AdditionalAction;

// clang-format off
constexpr AdditionalAction FastCodes[] = {
    Like, DisLike, Vot, RemovePlayerVot, RequestChallenge, Get_Challenge, CancelVotting, DirectionalRemovePlayer,
    ShakeHands, KillPlayerWithRealRiflemanShot, KillPlayerWithFakeRiflemanShot, ShowSticker, ToNightWeHaveNato,
    VotForRemoveInInvestigator, ContinueInvestion, NoContinueInvestion, ChaneNobatToNextPlayer, RequestGameQuery,
    NewStopGame_GodAbility, ToNightWeHaveNegotitor, KillPlayer_GodAbility, HealPlayer_GodAbility,
    OpenPlayerMic_GodAbility, ClosePlayerMic_GodAbility, StopGame_GodAbility, ContinueGame_GodAbility,
    GodAbility_ChangeNobat, GodAbility_GetGameQuery, GodAbility_SilentPlayer, GodAbility_MoveToDefence,
    GodAbility_RemovePlayerFromDefence, SendTargetOfGeneral, PlaySodagary, GreenColorFull, RedColorfull, SelectGun,
    GodCall, CallByGodAbilityToCity, CallByGodAbilityToMafia, DeActiveBomb, DeActiveBombBySuccessfullResult,
    DeActiveBombByFailedResult, TerroristTarget, QuellTargets, SelectFinalCart, UsedFinalCart,
    SendTargetOfFinalCart, IncreaseNamaiandehVot, decreaseNamaiandehVot, ShowNamaiandehIndex,
    SelectTargetofNamaiandeh, IwantTargetOrCover, SelectCoverOfNamaiandeh, ShowRemovedPlayer_Namaiandeh,
    TargetOfGuideTarget, RosvagharTarget, GodNightQuery, DisableVote, DisableMafiaShot, SuccessSodagary,
    SoliderTargetFeedback, CallByGodAbilityToFreemasonryLink, Veto, DirectionalExitVote, MayorKilledPlayer,
    MayorCancel, HerbalistTargetSave, OstrakarAction, OstrakarActionResponse, CallMe, SacrificeTarget, FreeExit,
    DozdTarget, HezarchehrehTarget, GhaziTarget, CowboyTarget, JigsawkillTarget, BombAnaChange, SheriffTarget,
    AdvancedCommanderTarget, AdvancedPsychologistReback, GodRequestPlayerActions, CapoSelectGunSort,
    AdjectiveTargets, AdjectiveTargets2, GodAbility_GrantExtraTurn, GodAbility_ChangeTimers, AdvancedSheriffTarget,
    PlayLoverRevenge, ToggleSuperChallengeMode, SuperChallengeBattle, GodAbility_ForceStartNight,
    GodAbility_ForceStartDay, GodAbility_ForceResumeTurn, GodAbility_LockStickers, YaghiTarget,
    Hannibal_PurchaseTarget, Hannibal_OfferAccept, Hannibal_OfferReject, HannibalHero_Target, Shadow_Target,
    Hannibal_NightTarget, Architect_PlaceCard, Avenger_SelectTarget, Architect_DuelOpponentSelect,
    TripleSelectTarget,
};

// Each code here is in FastCodes as well. ContinueGame_GodAbility has to be listed, since a pause
// that held it back could not be ended by it.
constexpr AdditionalAction CodesPassingPause[] = {
    Like, DisLike, Vot, RemovePlayerVot, RequestChallenge, Get_Challenge, ShowSticker, VotForRemoveInInvestigator,
    ChaneNobatToNextPlayer, RequestGameQuery, KillPlayer_GodAbility, HealPlayer_GodAbility,
    OpenPlayerMic_GodAbility, ClosePlayerMic_GodAbility, ContinueGame_GodAbility, GodAbility_ChangeNobat,
    GodAbility_GetGameQuery, GodAbility_SilentPlayer, GodAbility_MoveToDefence, GodAbility_RemovePlayerFromDefence,
    GreenColorFull, RedColorfull, GodCall, CallByGodAbilityToCity, CallByGodAbilityToMafia, TerroristTarget,
    SelectTargetofNamaiandeh, SelectCoverOfNamaiandeh, DisableVote, DisableMafiaShot,
    CallByGodAbilityToFreemasonryLink, CallMe, FreeExit, GodRequestPlayerActions, AdjectiveTargets,
    AdjectiveTargets2, GodAbility_GrantExtraTurn, GodAbility_ChangeTimers, ToggleSuperChallengeMode,
    GodAbility_ForceStartNight, GodAbility_ForceStartDay, GodAbility_ForceResumeTurn, GodAbility_LockStickers,
};

// A code listed here can still reach the moderators: IncreaseNamaiandehVot is not recorded, yet it
// is copied when it names a target.
constexpr AdditionalAction UnrecordedCodes[] = {
    Like, DisLike, Vot, RemovePlayerVot, ShowSticker, VotForRemoveInInvestigator, VotSystem_2, ActiveVotSystem_2,
    DeActiveVotSystem_2, IncreaseNamaiandehVot, decreaseNamaiandehVot, IwantTargetOrCover,
};

// The reverse of the list above also occurs: KillPlayerWithRealRiflemanShot is recorded but not
// copied.
constexpr AdditionalAction UncopiedCodes[] = {
    Like, DisLike, Vot, RemovePlayerVot, RequestChallenge, Get_Challenge, KillPlayerWithRealRiflemanShot,
    KillPlayerWithFakeRiflemanShot, ShowSticker, VotForRemoveInInvestigator, ChaneNobatToNextPlayer,
    GodAbility_ChangeNobat, GreenColorFull, RedColorfull, GodAbility_GrantExtraTurn, GodAbility_ForceStartNight,
    GodAbility_ForceStartDay, GodAbility_ForceResumeTurn, GodAbility_LockStickers,
};
// clang-format on

}  // namespace

bool FastAction(AdditionalAction code) {
    // KillPlayerWithRealRiflemanShot gives true here and false in PassesWhilePaused, so it acts at
    // once but not during a pause.
    return std::ranges::count(FastCodes, code) > 0;
}

bool PassesWhilePaused(AdditionalAction code) {
    return std::ranges::count(CodesPassingPause, code) > 0;
}

bool IsActionDisplayable(AdditionalAction code) {
    // The test is for absence: Vot is found once and gives false, sniperShot is found nowhere and
    // gives true.
    return std::ranges::count(UnrecordedCodes, code) == 0;
}

bool IsCopiedToModerators(AdditionalAction code) {
    // Comparing with zero, like the > 0 above, makes the answer the same even if a code is entered
    // twice in a list.
    return std::ranges::count(UncopiedCodes, code) == 0;
}

}  // namespace pelmix::mafia
