/*
 * Decides which daytime controls the player has at this moment and builds them as choices that
 * send a code to the server when pressed. The tests read the phase, the turn and the player's own
 * seat from the table, and TurnButtons and SeatPickButtons list only what passes them. The actions
 * hold references to the table or its context, which must therefore outlive the choices. Little is
 * changed locally: a vote sets `IsVoted` at once, and picking a colour sets a switch and arms the
 * seats.
 */
#include "games/mafia/client/controller/day_controls.h"

namespace pelmix::mafia {
namespace {

using enum Times;
using Code = AdditionalAction;

// These names are also the keys by which HideMaylorPanel closes the two dialogs.
constexpr char MayorPanel[] = "mayorPanel";
constexpr char MayorsList[] = "mayorRemoval";
constexpr char GreenLabel[] = "کاور";
constexpr char RedLabel[] = "تارگت";
// With fewer in defence, the defenders have no vote.
constexpr int FewestVotingDefenders = 3;
// How far into his turn a speaker may still hand the floor over at once.
constexpr Duration SuperChallengeTime = std::chrono::seconds(10);

// Null for the moderator, a spectator and the dead, and for everybody once the game is over.
const ProfileShower* LivingSeat(const TableState& table) {
    if (!table.gameData.DataForShowRollsAfterEndGame.empty()) return nullptr;
    const ProfileShower* seat = table.IsSee ? nullptr : table.GetProfile(table.myUserId);
    return seat && !seat->isDie ? seat : nullptr;
}

// The targets are moved into the action, so they stay as they were when the button was built,
// while the table is read when it is pressed.
std::function<void()> Sender(TableState& table, Code code, std::vector<std::string> targets = {}) {
    return [&table, code, targets = std::move(targets)] { table.SendAdditionalActionToServer(code, targets); };
}

// Doesn't start from LivingSeat, because the volunteering phase is answered before death, prison
// and defence are looked at; those bar a player only from the votes below it.
bool OffersVote(const TableState& table) {
    const ProfileShower* seat = table.IsSee ? nullptr : table.GetProfile(table.myUserId);
    if (!seat) return false;
    const bool isOpen = !table.IsMyTurn() && !table.IsVoted;
    if (table.gameTime == SelectCoverOfTargetOfNamaiandeh) return isOpen;

    // With two in defence a defender gets no button, as 2 < 3; with three he does, unless another
    // of these conditions bars him.
    const bool isDefending = seat->IamInDefence && table.CountOfPlayersInDefence < FewestVotingDefenders;
    if (isDefending || seat->isDie || seat->Has(Mark::OnTrial) || table.InThePrison || table.isNatashaii) return false;
    // Under the second system this phase is voted by tapping seats, so the button gives way to
    // InitializeVotSystem_2.
    if (table.gameTime == VottingTime) return isOpen && !table.gameData.VotSystem_2;
    // The antidote vote doesn't ask for `isOpen`, so its button stays after a vote and during
    // one's own turn.
    return table.gameTime == VotingForGiveTheAntidote || (table.gameTime == VottingForRemovePlayer && isOpen);
}

// The code follows the phase at the time of the press, while the candidate was fixed when the
// button was built. In a stopped game nothing is sent and `IsVoted` stays as it was, so the vote
// is not used up.
void SendVot(TableState& table, const std::string& candidate) {
    if (table.IsStoppedGame) return;
    Code code = Code::Vot;
    if (table.gameTime == VottingForRemovePlayer) code = Code::RemovePlayerVot;
    if (table.gameTime == SelectCoverOfTargetOfNamaiandeh) code = Code::IwantTargetOrCover;
    table.SendAdditionalActionToServer(code, {candidate});
    // Set without waiting for the server, so that OffersVote withdraws the button at once in the
    // phases that ask for `isOpen`.
    table.IsVoted = true;
}

bool OffersNextPlayer(const TableState& table) {
    return LivingSeat(table) && table.IsMyTurn() &&
           table.IsIn({Day, DefenseTime, VottingTimeForInvestigator, ChallengeTime, Vasiat, CoverSpecking,
                       TargetSpecking, CowboySpecking, JigsawTargetsSpecking, AdvancedSherifSpecking,
                       Architect_DuelDefense1, Architect_DuelDefense2, Triple_Speaking});
}

bool OffersChallenge(const TableState& table) {
    const MafiaGameDataForClinet& state = table.gameData;
    const ProfileShower* seat = LivingSeat(table);
    if (!seat || state.IsFirstDay || table.IsMyTurn()) return false;
    if (seat->Has(Mark::Silenced) || seat->Has(Mark::SilencedByPsychiatrist) || seat->Has(Mark::Prison)) return false;
    // The limit of one granted challenge a day counts only in the Day phase; the three selection
    // phases don't look at it.
    return table.IsIn({SelectCover, SelectTarget, SelectCoverOrTarget}) ||
           (table.gameTime == Day && !state.IsGettedChallengeToday);
}

// Both switches are set by events: ShowGameQueryVote turns the offer off once this player's own
// request comes back, and HoldBackGameQuery moves the time before which the button stays hidden.
bool OffersGameQuery(const TableContext& ctx) {
    return LivingSeat(ctx.Table) && ctx.Table.gameTime == VottingForGameQuery && ctx.Switches.OffersGameQuery &&
           ctx.Table.Now() >= ctx.Switches.HideVotButtonUntil;
}

bool MayMarkColors(const TableState& table) {
    return !table.IsSee && table.IsMyTurn() && table.IsIn({Day, DefenseTime, ChallengeTime, Vasiat});
}

// Unlike AskForColorMark, which already knows its seat, this fixes the colour first and lets the
// next tap on a living seat choose the target.
void InitializeProfileForColor(TableContext& ctx, Code code) {
    TableState& table = ctx.Table;
    ctx.Switches.IsPickingColor = true;
    table.ArmSeats([](const ProfileShower& seat) { return !seat.isDie; },
                   [&table, code](ProfileShower& seat) { table.SendAdditionalActionToServer(code, {seat.userId}); });
}

// Lists only those in defence. Each choice carries its own copy of the user id, so it doesn't
// depend on the seat after the list is built.
void DirectionalRemovePlayerWithMaylorVote(TableState& table) {
    Dialog list{MayorsList, "یک نفر را برای خروج مستقیم انتخاب کنید", {}, Dialog::Layout::List};
    for (const ProfileShower& seat : table.activedProfiles) {
        if (!seat.IamInDefence) continue;
        list.Choices.push_back({.Name = seat.userId,
                                .Action = Sender(table, Code::DirectionalRemovePlayer, {seat.userId}),
                                .UserId = seat.userId});
    }
    table.Open(std::move(list));
}

}  // namespace

// The tests are independent and the order of the blocks is the order on screen. When none passes,
// the list is empty.
std::vector<Choice> TurnButtons(TableContext& ctx) {
    TableState& table = ctx.Table;
    std::vector<Choice> buttons;
    if (OffersVote(table)) {
        const char* label =
            table.gameTime == SelectCoverOfTargetOfNamaiandeh ? "داوطلب می‌شوم" : "رأی می‌دهم";
        // The button stands for the one whose turn it is, so that a press as he leaves the floor is not his follower's.
        buttons.push_back(
            {"vote", label, [&table, candidate = table.Nobat] { SendVot(table, candidate); }, "gavel", table.Nobat});
    }
    if (OffersNextPlayer(table))
        buttons.push_back({"next", "پایان صحبت", Sender(table, Code::ChaneNobatToNextPlayer), "check"});
    if (OffersChallenge(table))
        buttons.push_back({"challenge", "درخواست چالش", Sender(table, Code::RequestChallenge), "human-greeting"});
    if (OffersGameQuery(ctx))
        buttons.push_back(
            {"gameQuery", "استعلام می‌خواهم", Sender(table, Code::RequestGameQuery), "magnify"});
    return buttons;
}

std::vector<Choice> SeatPickButtons(TableContext& ctx) {
    TableState& table = ctx.Table;
    std::vector<Choice> buttons;
    if (MayMarkColors(table)) {
        buttons.push_back({"red", RedLabel, [&ctx] { InitializeProfileForColor(ctx, Code::RedColorfull); }, "target"});
        buttons.push_back(
            {"green", GreenLabel, [&ctx] { InitializeProfileForColor(ctx, Code::GreenColorFull); }, "shield"});
    }
    // Needs only a living seat that holds the bomb; neither the phase nor the turn matters.
    if (const ProfileShower* seat = LivingSeat(table); seat && seat->Has(Mark::AnaBomb)) {
        const auto changeAnaBomb = [&table] { table.ArmSeatsOnce(table.LivingOthers(), Code::BombAnaChange); };
        buttons.push_back({"passBomb", "رد کردن نارنجک", changeAnaBomb, "bomb"});
    }
    return buttons;
}

void InitializeVotSystem_2(TableState& table) {
    // The dead have no vote.
    if (table.IsDie) return;
    // Uses ArmSeats and not ArmSeatsOnce, as the same seat must answer a second tap. Casting and
    // taking back send the same code, and the client doesn't tell them apart here.
    table.ArmSeats(table.LivingOthers(), [&table](ProfileShower& seat) {
        table.SendAdditionalActionToServer(Code::VotSystem_2, {seat.userId});
    });
}

bool OffersLikes(const TableState& table) {
    const ProfileShower* seat = LivingSeat(table);
    // A sticker on one's own seat doesn't stand in the way of a like, but a like or dislike that
    // is still there does.
    if (!seat || table.IsMyTurn() || (seat->Reaction && seat->Reaction->What != Reaction::Kind::Sticker)) return false;
    // Likes follow the phases of the stickers except Vasiat, where only stickers are offered.
    return table.gameTime != Vasiat && OffersStickers(table);
}

bool OffersStickers(const TableState& table) {
    return LivingSeat(table) && table.IsIn({Day, ChallengeTime, Vasiat, Welcome, CoverSpecking, TargetSpecking,
                                            CowboySpecking, JigsawTargetsSpecking, AdvancedSherifSpecking});
}

void SendLikeDisLike(TableState& table, bool like) {
    table.SendAdditionalActionToServer(like ? Code::Like : Code::DisLike);
}

// The id travels as text in the target list; React parses it back and drops an id outside the
// emoji list.
void SendStickerToServer(TableState& table, int stickerId) {
    table.SendAdditionalActionToServer(Code::ShowSticker, {std::to_string(stickerId)});
}

bool CanApplayChallengeRequest(const TableState& table, const ProfileShower& seat) {
    return seat.Has(Mark::ChallengeRequest) && table.IsMyTurn() && !table.IsSee;
}

void GetChallengeRequest(TableContext& ctx, const ProfileShower& seat) {
    TableState& table = ctx.Table;
    // Asked again at the press, because the turn may have passed since the request was shown.
    if (!CanApplayChallengeRequest(table, seat)) return;
    // Time used is the whole turn less what remains: with a total of 60 s and 52 s to go it is 8
    // s, and in super challenge mode the panel opens; with 45 s to go it is 15 s, and the
    // challenge is granted directly.
    const Duration elapsed = table.totalTime - (table.targetTime - table.Now());
    if (table.gameData.SuperChallengeMode && elapsed <= SuperChallengeTime) {
        ctx.Panels.ShowSuperChallengeSelectionPanel(seat.userId);
    } else {
        table.SendAdditionalActionToServer(Code::Get_Challenge, {seat.userId});
    }
}

// LivingOthers returns a test for seats, which is applied here to this one; the same test picks
// the seats to arm elsewhere.
bool OffersColorMark(const TableState& table, const ProfileShower& seat) {
    return MayMarkColors(table) && table.LivingOthers()(seat);
}

void AskForColorMark(TableState& table, const ProfileShower& seat) {
    table.Open({.Name = "colorMark",
                .Text = "این بازیکن را چطور نشان می‌کنید؟",
                .Choices = {{"red", RedLabel, Sender(table, Code::RedColorfull, {seat.userId}), "target"},
                            {"green", GreenLabel, Sender(table, Code::GreenColorFull, {seat.userId}), "shield"}},
                .UserId = seat.userId});
}

// The last choice has no action, so it sends nothing to the server. The second one sends nothing
// yet either, but opens the list of defenders.
void ShowMaylorPanel(TableState& table) {
    table.Open(
        {.Name = MayorPanel,
         .Text = "جناب شهردار، از اختیار خود استفاده می‌کنید؟",
         .Choices = {{"cancelVote", "لغو رأی‌گیری", Sender(table, Code::CancelVotting)},
                     {"remove", "خروج مستقیم یک نفر", [&table] { DirectionalRemovePlayerWithMaylorVote(table); }},
                     {"pass", "نه، رأی‌گیری ادامه پیدا کند"}},
         .Icon = "gavel"});
}

// The list is a dialog of its own, opened from the panel, so both must be closed to leave nothing
// of the offer on screen.
void HideMaylorPanel(TableState& table) {
    table.Close(MayorPanel);
    table.Close(MayorsList);
}

}  // namespace pelmix::mafia
