/*
 * Translates the game's state into the rows and maps that the view draws, without changing that
 * state. DescribeSeat and DescribeTable first work out what the phase allows, such as whether
 * anybody holds the floor, and then fill in plain strings, numbers and flags. Roles pass through
 * EmblemOf and RoleTagOf, which decide by viewer and phase whether one is shown. MafiaTable calls
 * these functions at each refresh and compares or assigns the results, so they must depend only on
 * the state and the clock.
 */
#include "games/mafia/client/table/table_rows.h"

#include "client/core/client_code.h"
#include "client/core/emojis.h"
#include "games/mafia/client/controller/day_controls.h"
#include "games/mafia/client/roles/catalogue.h"
#include "games/mafia/client/table/phase_caption.h"
#include "platform/ui/qt_text.h"

namespace pelmix::mafia {
namespace {

using enum Times;

struct Badge {
    Mark Of;
    const char* Name;
};

// The marks that stand beside a seat. The view has a picture and a colour for each name.
constexpr Badge Badges[] = {
    {Mark::Voted, "voted"},
    {Mark::VotSystem_2, "myVote"},
    {Mark::GameQueryVote, "queryVote"},
    {Mark::Coffin, "coffin"},
    {Mark::Rope, "rope"},
    {Mark::MovedToDefence, "toDefence"},
    {Mark::OnTrial, "onTrial"},
    {Mark::ChallengeRequest, "asksChallenge"},
    {Mark::Challenging, "challenging"},
    {Mark::Gun, "gun"},
    {Mark::AnaBomb, "grenade"},
    {Mark::negahbatTarget, "guarded"},
    {Mark::TargetOfHerbalist, "poisoned"},
    {Mark::TargetOfKane, "exposed"},
    {Mark::Lawyer, "lawyer"},
    {Mark::Silenced, "silenced"},
    {Mark::SilencedByPsychiatrist, "sedated"},
    {Mark::SilencedByNatasha, "spellbound"},
    {Mark::Prison, "prison"},
    {Mark::Escorted, "escorted"},
    {Mark::Hostage, "hostage"},
    {Mark::Disconnected, "disconnected"},
    {Mark::Exited, "exited"},
    {Mark::Call, "call"},
    {Mark::LeaderOfMafia, "leader"},
    {Mark::MafiaTeammate, "mafia"},
    {Mark::WolfTeammate, "wolf"},
    {Mark::OshenTeammate, "teammate"},
};

// Separates talking from merely holding the floor. In VottingTime, which is in neither this list
// nor the next, a seat can have the floor without counting as speaking.
bool IsTalkPhase(const TableState& table) {
    return table.IsIn({Day, DefenseTime, ChallengeTime, Vasiat, Namaiandeh_1_Speak, Namaiandeh_2_Speak,
                       SpeakSelectCoverOfTargetOfNamaiandeh, SpeakTargetOfNamaiandeh, CoverSpecking, TargetSpecking,
                       CowboySpecking, JigsawTargetsSpecking, AdvancedSherifSpecking, Triple_Speaking});
}

// In these the floor means nothing, though the state may still name its last holder.
bool IsEverybodysPhase(const TableState& table) {
    return table.IsIn({Night, ShakeHands, CitizianShot, VottingForGameQuery, WakeUpGrogangir, WakeUpGuard,
                       WakeupOshenTeammate, SleepForWakeupGodfather, WakeUpGuide, WakeUpGuideTarget, WakeUpFreemasonry,
                       Welcome, MafiaSpecking, None, GodfatherSelectSortGunTime, Hannibal_PurchaseNight,
                       Hannibal_OfferResponse});
}

// The names follow the order of the Badges array, with bomb and armed at the end because they come
// from fields and not from marks.
QStringList BadgesOf(const TableState& table, const ProfileShower& seat) {
    QStringList names;
    for (const Badge& badge : Badges) {
        if (seat.Has(badge.Of)) names.append(badge.Name);
    }
    if (seat.BombOnMe) names.append("bomb");
    // A gun in hand is private: the badge appears only on the viewer's own seat, and not for a
    // spectator.
    if (seat.IHaveShot && table.IsMe(seat.userId) && !table.IsSee) names.append("armed");
    return names;
}

// The role that is drawn in place of the player's picture, or `None`.
Rolls EmblemOf(const TableState& table, const ProfileShower& seat) {
    // The order of the tests matters: a spectator gets no role even when IsOk is set, and IsOk
    // then shows the role of every seat in any phase.
    if (table.IsSee) return Rolls::None;
    if (table.gameData.IsOk) return seat.myRoll;
    // Otherwise roles appear only in the Night phase and not to a viewer with IamGod set. The
    // viewer's own seat shows its role only if the viewer is mafia, so a citizen's picture stays
    // as it is at night.
    const bool isUnmasked = !table.IamGod && table.gameTime == Night && (!table.IsMe(seat.userId) || table.IsMafia());
    return isUnmasked ? seat.myRoll : Rolls::None;
}

// A tag is separate from the emblem. A moderator sees tags on all seats or on none, by the
// ShowsRoleTags switch; other players see them only in the three phases below, and only on seats
// whose known role belongs to the mafia group.
Rolls RoleTagOf(const TableContext& ctx, const ProfileShower& seat) {
    const TableState& table = ctx.Table;
    if (table.IsSee) return Rolls::None;
    if (table.IsModerator()) return ctx.Switches.ShowsRoleTags ? seat.myRoll : Rolls::None;
    const bool mafiaMeets = table.IsIn({Night, SleepForWakeupGodfather, MafiaSpecking});
    return mafiaMeets && GetRollGroup(seat.myRoll) == Group::Mafia ? seat.myRoll : Rolls::None;
}

// Gives an empty string when the seat has no reaction. A sticker gives its picture, a like gives
// thumb-up, and what remains gives thumb-down.
std::string ReactionOf(const ProfileShower& seat) {
    if (!seat.Reaction) return {};
    // StickerId must be a valid position in Emojies(); MafiaTable::Stickers numbers the stickers
    // by the same list.
    if (seat.Reaction->What == Reaction::Kind::Sticker) return EmojiShoter(Emojies()[seat.Reaction->StickerId]);
    return seat.Reaction->What == Reaction::Kind::Like ? "thumb-up" : "thumb-down";
}

// An id that belongs to no seat is not an error: the map keeps the id and gives an empty name and
// number 0. Dialogs and choices without a player rely on this.
QVariantMap DescribePlayer(const TableState& table, const std::string& userId) {
    const ProfileShower* seat = table.GetProfile(userId);
    return {{"userId", ToQt(userId)}, {"name", seat ? ToQt(seat->MyName) : ""}, {"number", seat ? seat->MyIndex : 0}};
}

}  // namespace

SeatRow DescribeSeat(const TableContext& ctx, const ProfileShower& seat) {
    const TableState& table = ctx.Table;
    // The microphone state can outlast a turn, so it counts only in phases where the floor has a
    // meaning.
    const bool hasFloor = seat.Cover == CoverState::OpenMic && !IsEverybodysPhase(table);
    const bool isColored = seat.Has(Mark::Red) || seat.Has(Mark::Green);
    // Designated initializers must follow the order of the fields in SeatRow. Negative votes
    // become 0, the marker is shown only while the seat is a night target, and red wins if a seat
    // has both colour marks.
    return {
        .UserId = seat.userId,
        .Name = seat.MyName,
        .Number = seat.MyIndex,
        .Dead = seat.isDie,
        .HasFloor = hasFloor,
        .Speaking = hasFloor && IsTalkPhase(table),
        .Next = seat.Cover == CoverState::IamNext && !IsEverybodysPhase(table),
        .Pickable = seat.Tap != nullptr,
        .Votes = std::max(seat.vots, 0),
        .Badges = BadgesOf(table, seat),
        .Marker = seat.Has(Mark::selectedToNightTarget) ? seat.Marker : "",
        .ColorMark = isColored ? (seat.Has(Mark::Red) ? "red" : "green") : "",
        .Shot = seat.Has(Mark::TargetGun),
        .Reaction = ReactionOf(seat),
        .Emblem = static_cast<int>(EmblemOf(table, seat)),
        .RoleTag = static_cast<int>(RoleTagOf(ctx, seat)),
        .Grantable = CanApplayChallengeRequest(table, seat),
        .Handshake = seat.targetOfSakeHand,
    };
}

QVariantMap DescribeTable(const TableContext& ctx) {
    const TableState& table = ctx.Table;
    // Null in a phase that belongs to everybody and when Nobat names no seat. The floor values
    // below then fall back to an empty name, 0 and false.
    const ProfileShower* holder = IsEverybodysPhase(table) ? nullptr : table.GetProfile(table.Nobat);
    const auto spectators = std::ranges::count(table.Client.MyRoom.users, true, &SessionUser::IsSpectator);
    // Until there are seats the caption stays empty, whatever phase the state holds.
    const bool isSeated = !table.activedProfiles.empty();
    // The result is compared with the previous map in MafiaTable::Refresh, so a value that changes
    // with the clock needs a matching moment in NextChange. One such value is dark: with DarkFrom
    // two seconds ahead, night is already true and dark turns true two seconds later.
    return {
        {"caption", isSeated ? ToQt(PhaseCaption(table.gameTime, table.gameData.DayCount)) : ""},
        {"roleLabel", ToQt(table.IsSee ? "بیننده" : GetPersianRollName(table.MyRoll))},
        {"role", table.IsSee ? 0 : static_cast<int>(table.MyRoll)},
        {"floorName", holder ? ToQt(holder->MyName) : ""},
        {"floorNumber", holder ? holder->MyIndex : 0},
        {"myTurn", holder && table.IsMyTurn() && !table.IsSee},
        {"voting", table.IsIn({VottingTime, VottingForRemovePlayer, VotingForGiveTheAntidote})},
        {"picking", std::ranges::any_of(table.activedProfiles, [](const auto& seat) { return seat.Tap != nullptr; })},
        {"night", ctx.Switches.DarkFrom.has_value()},
        {"dark", ctx.Switches.DarkFrom && table.Now() >= *ctx.Switches.DarkFrom},
        {"paused", table.IsStoppedGame},
        {"duel", table.gameData.DuelMode},
        {"spectators", static_cast<int>(spectators)},
        {"likes", OffersLikes(table)},
        {"stickers", OffersStickers(table)},
        {"pushToTalk", ctx.Voice.MafiaMicButton},
    };
}

// A choice's Action is left out, since the view gets only data. For the table's buttons the view
// sends the name back and MafiaTable::Press finds the action by it.
QVariantList DescribeChoices(const TableState& table, const std::vector<Choice>& choices) {
    QVariantList rows;
    for (const Choice& choice : choices) {
        rows.append(QVariantMap{{"name", ToQt(choice.Name)},
                                {"label", ToQt(choice.Label)},
                                {"icon", ToQt(choice.Icon)},
                                {"player", DescribePlayer(table, choice.UserId)}});
    }
    return rows;
}

DialogRow DescribeDialog(const TableState& table, const Dialog& dialog) {
    // Indexed by the number of Arrangement, so the order must match that enum: 0 gives buttons, 1
    // pad and 2 list. A new arrangement needs its name added here, or the index runs past the end.
    constexpr const char* Layouts[] = {"buttons", "pad", "list"};
    return {.Name = dialog.Name,
            .Text = dialog.Text,
            .Icon = dialog.Icon,
            .Layout = Layouts[static_cast<int>(dialog.Arrangement)],
            .Player = DescribePlayer(table, dialog.UserId),
            .Choices = DescribeChoices(table, dialog.Choices)};
}

}  // namespace pelmix::mafia
