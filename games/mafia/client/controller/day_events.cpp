// The codes of the turn, the votes, the reactions and the last card.
#include <fmt/core.h>

#include "client/core/emojis.h"
#include "games/mafia/client/controller/event_handlers.h"
#include "games/mafia/client/controller/seat_filling.h"
#include "games/mafia/client/roles/catalogue.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace pelmix::mafia::events {
namespace {

using Code = AdditionalAction;

constexpr Duration ReactionTime = std::chrono::milliseconds(3100);
constexpr Duration GameQueryRest = std::chrono::seconds(10);

// In the order of `FinalCart`.
constexpr const char* FinalCardTexts[] = {
    "کارت ذهن زیبا کشیده شد. صاحب کارت اگر نقش کوئلمور ، جک گنجشک یا شرلوک را درست حدس بزند در بازی میماند",
    "کارت افشاهویت کشیده شد. نقش صاحب کارت اعلام خواهد شد",
    "کارت سکوت بره کشیده شد. صاحب کارت میتواند یک نفر را به مدت یک روز سکوت دهد",
    "کارت دستبند کشیده شد. صاحب کارت میتواند قابلیت یک نفر را امشب از او بگیرد",
    "کارت تغییر چهره یا فیس آف Face Off بازی کنی که در هنگام خروج از بازی این کارت را انتخاب میکند، یک نفر از بازیکنان داخل بازی رو به گرداننده نشان میدهد و اینجا کارت نقش این دو نفر با هم عوض خواهد شد، یعنی اگر کاراگاه از بازی خارج شود و کارت تغییر چهره بکشد و جلوی گادفادر بازی بگذارد، نقش گادفادر از بازی خارج میشود. همچنین گرداننده گادفادر را بیدار میکند و کارت نقش کاراگاه رو به او نشان میدهد و از این پس او موظف است با نقش کاراگاه بازی کند.",
    "بازیکنی که از بازی خارج میشود و کارت فرش قرمز به او میرسد، برای بازیکنی در بازی حضور دارد فرش قرمز پهن خواهد کرد یا به عبارتی فردا اون شخص مستقیم و بدون توجه به رای گیری به دفاعیه خواهد رفت و باید از خودش دفاع کند",
    "کارت حرکت آخر مسیر سبز شخصی که از بازی بیزون رفته میتواند این کارت را جلوی یک نفر در بازی بگذارد و اون شخص فردای آن روز به هیچ عنوان داخل دفاعیه نمیرود.",
    "اگر کسی از بازی بیرون رفته به انتخاب این شخص نقشش گفته می شود.",
    "بی خوابی شب نمی شود و مستقیم به روز بعد می رویم.",
};

// The old speaker must be looked up before `Nobat` is overwritten, or the new speaker's cover
// would go idle instead. The table and its game data each hold the turn, and both are set together
// so that they agree.
void GiveFloorTo(const TableEvent& event, const std::string& userId) {
    TableState& table = event.Table;
    if (ProfileShower* speaker = table.GetProfile(table.Nobat)) speaker->Cover = CoverState::Idle;
    table.Nobat = table.gameData.Nobat = userId;
    event.Ctx.Voice.MicAndSpeckerController(false);
}

}  // namespace

// `Nobat` then holds this word instead of a user id, after the last speaker's cover has gone idle.
void ResetNobat(const TableEvent& event) {
    GiveFloorTo(event, "Stopped");
}

void PassFloorToSender(const TableEvent& event) {
    GiveFloorTo(event, event.Action.UserId);
    event.Table.HideNightTargetSelected();
}

// The seconds arrive as text in the `UserId` field. If they can't be parsed, the running timer is
// left alone.
void ResetTimer(const TableEvent& event) {
    if (const std::optional<int> seconds = ParseInt(event.Action.UserId)) event.Table.SetTimeLine(*seconds);
}

void IdleCovers(const TableEvent& event) {
    for (ProfileShower& seat : event.Table.activedProfiles) seat.Cover = CoverState::Idle;
    event.Table.HideOnEverySeat(Mark::Call);
}

// The two halves are independent: a voter without a seat still adds to the candidate's count, and
// a missing candidate doesn't keep the voter from being marked.
void CountVote(const TableEvent& event) {
    if (ProfileShower* voter = event.SenderSeat()) voter->Set(Mark::Voted);
    if (ProfileShower* candidate = event.TargetSeat()) SetVotes(event.Table, *candidate, candidate->vots + 1);
}

// Green is for the phases that select somebody and red for the duel vote; in any other phase the
// seat keeps its marks.
void ColorByElection(const TableEvent& event) {
    ProfileShower* candidate = event.TargetSeat();
    if (!candidate) return;
    if (event.Table.IsIn({Times::SelectNamaiandeh_1, Times::SelectNamaiandeh_2, Times::VotingForSelectAdjective}))
        candidate->Set(Mark::Green);
    if (event.Table.gameTime == Times::Architect_DuelVoting) candidate->Set(Mark::Red);
}

void CountSecondSystemVote(const TableEvent& event) {
    // The field holds both ids: "u1/u7" means that u1 votes for u7. Anything that doesn't split
    // into exactly two parts is dropped, as is a candidate without a seat.
    const std::vector<std::string> voterAndCandidate = Split(event.Action.UserId, "/");
    ProfileShower* candidate = voterAndCandidate.size() == 2 ? event.Table.GetProfile(voterAndCandidate[1]) : nullptr;
    if (!candidate) return;
    const bool isCast = event.Action.AdditionalAction == Code::ActiveVotSystem_2;
    // The mark shows a player his own choice: when u1 votes for u7, only u1's table marks u7,
    // while every table that gets the event changes the count.
    if (event.Table.IsMe(voterAndCandidate[0])) candidate->Set(Mark::VotSystem_2, isCast);
    // A code other than ActiveVotSystem_2 counts as a vote taken back, so 3 votes become 2.
    candidate->vots += isCast ? 1 : -1;
}

// OffersVote compares this number with the fewest defenders who may vote, so it decides whether a
// defender gets a button.
void CountDefenders(const TableEvent& event) {
    if (const std::optional<int> count = ParseInt(event.Action.UserId)) event.Table.CountOfPlayersInDefence = *count;
}

void React(const TableEvent& event) {
    // Starts with the default kind, which stays for any code other than DisLike and ShowSticker.
    Reaction reaction{.Until = event.Table.Now() + ReactionTime};
    if (event.Action.AdditionalAction == Code::DisLike) reaction.What = Reaction::Kind::DisLike;
    if (event.Action.AdditionalAction == Code::ShowSticker) {
        reaction.What = Reaction::Kind::Sticker;
        // Text that isn't a number becomes -1 and fails the range check below. That check returns
        // before the seat is touched, so a reaction already there stays.
        reaction.StickerId = ParseInt(event.Target()).value_or(-1);
        if (reaction.StickerId < 0 || reaction.StickerId >= std::ssize(Emojies())) return;
    }
    if (ProfileShower* seat = event.SenderSeat()) seat->Reaction = reaction;
}

// The mark set here is what CanApplayChallengeRequest looks for when this player has the floor.
void ShowChallengeRequest(const TableEvent& event) {
    // One who is taking aim is not distracted.
    const ProfileShower* mine = event.Table.GetProfile(event.Table.myUserId);
    if (mine && mine->Has(Mark::Gun)) return;
    if (ProfileShower* seat = event.SenderSeat()) seat->Set(Mark::ChallengeRequest);
}

void ShowGameQueryVote(const TableEvent& event) {
    // Done before the seat and the phase are checked, so the player's own request withdraws his
    // button even if no mark is set.
    if (event.IsFromMe()) event.Ctx.Switches.OffersGameQuery = false;
    ProfileShower* seat = event.SenderSeat();
    if (seat && event.Table.gameTime == Times::VottingForGameQuery) seat->Set(Mark::GameQueryVote);
}

// Counted anew from each event and on the same clock that OffersGameQuery reads: an event at
// second 100 hides the button until second 110, and another at 104 moves that to 114.
void HoldBackGameQuery(const TableEvent& event) {
    event.Ctx.Switches.HideVotButtonUntil = event.Table.Now() + GameQueryRest;
}

void ShowKilledRolls(const TableEvent& event) {
    // Stored before the panel is shown, so that it opens on the new list and not on the one
    // before.
    event.Table.killedRolls = event.Action.KilledRolls;
    event.Ctx.Panels.ShowKilledRollPanel();
}

void ForgetKilledRoll(const TableEvent& event) {
    std::vector<KilledRollSaver>& killed = event.Table.killedRolls;
    const auto entry = std::ranges::find(killed, event.Action.UserId, &KilledRollSaver::UserId);
    // An unknown id finds nothing, and erasing at the end of a vector is undefined, hence the
    // check. At most one entry is removed.
    if (entry != killed.end()) killed.erase(entry);
}

void ShowHandshake(const TableEvent& event) {
    ProfileShower* seat = event.SenderSeat();
    const ProfileShower* partner = event.TargetSeat();
    // Checked before anything is changed, so an event that lacks either seat leaves the earlier
    // handshake and its arrow in place.
    if (!seat || !partner) return;
    seat->targetOfSakeHand = partner->MyIndex;
    // Called without kept targets, so it clears all the sender's arrows, and the new handshake is
    // the only one left from his seat.
    event.Ctx.Arrows.RemoveOneArrow(seat->userId);
    event.Ctx.Arrows.CreateArrowEffect(seat->userId, partner->userId, "");
}

// The sign of the number picks the sentence and is then left out: 2 is announced as a rise by 2
// and -2 as a fall by 2. Zero announces nothing.
void AnnounceBetrayalVote(const TableEvent& event) {
    const ProfileShower* seat = event.SenderSeat();
    const std::int64_t change = event.Action.Number;
    if (seat && change > 0)
        event.Banner(
            fmt::format("پدرخوانده رای تارگت نماینده شماره {0} را به مقدار {1} افزایش داد.", seat->MyIndex, change));
    if (seat && change < 0)
        event.Banner(
            fmt::format("پدرخوانده رای تارگت نماینده شماره {0} را به مقدار {1} کاهش داد.", seat->MyIndex, -change));
}

void AnnounceVoteRight(const TableEvent& event) {
    const ProfileShower* seat = event.TargetSeat();
    // The `UserId` field carries "true" or "false" in any case of letters. Any other text is
    // ignored instead of being read as "false", which would announce a right given back.
    const bool isTaken = EqualsIgnoreCase(event.Action.UserId, "true");
    if (!seat || (!isTaken && !EqualsIgnoreCase(event.Action.UserId, "false"))) return;
    event.Banner(fmt::format("حق رای بازیکن شماره: {} {}", seat->MyIndex, isTaken ? "گرفته شد" : "بازپس داده شد"));
}

void LogRepresentatives(const TableEvent& event) {
    std::vector<int> numbers;
    for (const std::string& id : Split(event.Action.UserId, ";")) {
        // Ids without a seat are skipped before the counting, so two ids of which one is unknown
        // give the sentence for a single representative.
        if (const ProfileShower* seat = event.Table.GetProfile(id)) numbers.push_back(seat->MyIndex);
    }
    // Stays when no seat was found or more than two were, as there is a sentence only for one and
    // for two.
    std::string message = "خطا در نمایش نمایندهها";
    if (numbers.size() == 1) message = fmt::format("بازیکن شماره {} نماینده است", numbers[0]);
    if (numbers.size() == 2) message = fmt::format("بازیکنان شماره {} و {} نماینده هستند", numbers[0], numbers[1]);
    event.Table.ShowMassageOnScreen(message);
}

void AnnounceDuel(const TableEvent& event) {
    const std::string opening = "دوئل بین بازیکنان شماره ";
    // With fewer than two targets only the opening is shown, without numbers. With two targets of
    // which one has no seat, nothing is shown at all.
    if (event.Action.Target.size() < 2) return event.Banner(opening);
    const ProfileShower* one = event.TargetSeat(0);
    const ProfileShower* other = event.TargetSeat(1);
    if (one && other) event.Banner(opening + fmt::format("{} و {}", one->MyIndex, other->MyIndex));
}

void PlayFinalCard(const TableEvent& event) {
    const int card = event.Action.Number;
    // The nine texts answer to cards 0 to 8; for -1 or 9 no banner appears.
    if (card >= 0 && card < std::ssize(FinalCardTexts)) event.Banner(FinalCardTexts[card]);
    if (event.IsFromMe()) event.Ctx.Panels.SelectPlayerForFinalCart_Godfather(card);
}

void AnnounceFinalCardTarget(const TableEvent& event) {
    const ProfileShower* seat = event.TargetSeat();
    if (!seat) return;
    const Rolls revealed = event.Action.MafiaRollShot;
    // Without a role in the event, only the seat before which the card was laid is announced; with
    // one, the seat's role is told to the table instead.
    event.Banner(revealed == Rolls::None
                     ? fmt::format("بازیکن کارت را جلوی کاربر شماره: {} گذاشت", seat->MyIndex)
                     : fmt::format("نقش بازیکن شمار {} {}", seat->MyIndex, GetPersianRollName(revealed)));
}

}  // namespace pelmix::mafia::events
