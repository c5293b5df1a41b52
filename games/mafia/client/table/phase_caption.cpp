/*
 * Turns a phase into the short Persian text that the table shows for it. Day is put together on
 * the spot because its text holds a number; the other phases are looked up in a constant array,
 * and one that is missing there gets an empty string. DescribeTable asks for the caption anew at
 * each refresh once there are seats, so nothing is remembered here between calls.
 */
#include "games/mafia/client/table/phase_caption.h"

#include <algorithm>

namespace pelmix::mafia {
namespace {

// Text points at a string literal, which lives as long as the program, so the rows can be
// constexpr and own nothing.
struct Caption {
    Times Phase;
    const char* Text;
};

// Searched by phase and not by position, so the rows need not follow the order of Times. If a
// phase had two rows, the first would win. Day has no row because PhaseCaption answers it before
// it looks here; CitizianShot has none either and so shows no caption.
constexpr Caption Captions[] = {
    {Times::VottingTime, "رای گیری"},
    {Times::DefenseTime, "دفاعیه"},
    {Times::Night, "شب"},
    {Times::VottingForRemovePlayer, "رای خروج"},
    {Times::VottingForRemovePlayer_Investigator, "رای خروج"},
    {Times::ShakeHands, "دست دادن"},
    {Times::VottingTimeForInvestigator, "بازپرسی"},
    {Times::ChallengeTime, "چالش"},
    {Times::VottingForGameQuery, "روز"},
    {Times::Vasiat, "وصیت"},
    {Times::WakeUpGrogangir, "بیداری گروگانگیر"},
    {Times::WakeUpGuard, "بیداری نگهبان"},
    {Times::WakeupOshenTeammate, "بیداری اوشن و یارانش"},
    {Times::SelectNamaiandeh_1, "انتخاب نماینده"},
    {Times::SelectNamaiandeh_2, "نماینده دوم"},
    {Times::SleepForWakeupGodfather, "رای خیانت"},
    {Times::Namaiandeh_1_Speak, "صحبت نماینده"},
    {Times::Namaiandeh_2_Speak, "صحبت نماینده"},
    {Times::SelectCoverOfTargetOfNamaiandeh, "انتخاب کاور"},
    {Times::SpeakSelectCoverOfTargetOfNamaiandeh, "صحبت کاور"},
    {Times::SpeakTargetOfNamaiandeh, "صحبت تارگت نماینده"},
    {Times::WakeUpGuide, "بیداری راهنما"},
    {Times::WakeUpGuideTarget, "بیداری تارگت راهنما"},
    {Times::WakeUpFreemasonry, "مشورت تیم ماسون"},
    {Times::Welcome, "قوانین"},
    {Times::VotingForSelectAdjective, "انتخاب معتمد"},
    {Times::AdjectiveSpecking, "صحبت معتمد"},
    {Times::VotingForGiveTheAntidote, "دادن پادزهر"},
    {Times::WaitingForHerbalistDecision, "بیداری عطار"},
    {Times::MafiaSpecking, "گفتگو تیم مافیا"},
    {Times::CoverSpecking, "صحبت مدافع "},
    {Times::TargetSpecking, "صحبت اتهام کننده "},
    {Times::SelectCover, "انتخاب مدافع"},
    {Times::SelectTarget, "انتخاب اتهام کننده"},
    {Times::SelectCoverOrTarget, "انتخاب مدافع یا اتهام کننده"},
    {Times::CowboySpecking, "وصیت کابوی "},
    {Times::JigsawTargetsSpecking, "صحبت تارگت جیکسا "},
    {Times::JigsawKillingTarget, "کشتن تارکت جیکسا"},
    {Times::AdjectiveFiringTime, "زمان شلیک معتمد"},
    {Times::GodfatherSelectSortGunTime, "اعطای گان معتمد"},
    {Times::AdvancedSherifSpecking, "صحبت کلانتر پیشرفته"},
    {Times::YaghiSpecking, "صحبت یاغی"},
    {Times::Hannibal_PurchaseNight, "فاز خرید هانیبال"},
    {Times::Hannibal_OfferResponse, "پاسخ کاندیدا"},
    {Times::Architect_DuelDefense1, "دفاع طرف اول دوئل"},
    {Times::Architect_DuelDefense2, "دفاع طرف دوم دوئل"},
    {Times::Architect_DuelVoting, "رایگیری دوئل"},
    {Times::Triple_SelectTarget, "انتخاب تارگت تریپل"},
    {Times::Triple_Speaking, "صحبت تریپل"},
    {Times::Triple_Voting, "رایگیری تریپل"},
};

}  // namespace

// dayCount counts from zero: 0 gives day 1 and 2 gives day 3. The other phases ignore it.
std::string PhaseCaption(Times phase, int dayCount) {
    if (phase == Times::Day) return "روز: " + std::to_string(dayCount + 1);
    const Caption* caption = std::ranges::find(Captions, phase, &Caption::Phase);
    // The end of the array means that nothing was found, so it is ruled out before Text is read.
    return caption == std::end(Captions) ? "" : caption->Text;
}

}  // namespace pelmix::mafia
