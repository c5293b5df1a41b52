/*
 * Works out from a game state and a viewer which menu page is open, and supplies the words for
 * banners, lost cards and card help. MenuFor decides first whether the viewer may act at all, then
 * leaves the choice of page to TurnPage or ResponsePage. The banner functions all look the role up
 * in one table, whose case number is also the index into the titles. Nothing is stored, so the
 * same state gives the same menu.
 */
#include "games/bluffing/coup/table/coup_menu.h"

#include <algorithm>

#include "games/bluffing/coup/rules.h"

namespace pelmix::coup {
namespace {

// `Role` is matched against `UsedRole1` letter for letter, and `Case` must stay a valid index into
// `Titles`.
struct ActionRow {
    const char* Role;
    int Case;
    bool Target;
};

// By the banner's case; faction changes share case 7.
constexpr ActionRow Actions[] = {
    {"Encome", 0, false},     {"ForeignAid", 1, false},      {"Tax", 2, false},
    {"Ransom", 3, true},      {"Assault", 4, true},          {"Coup", 5, true},
    {"ChangeCard", 6, false}, {"ChangeMyFaction", 7, false}, {"ChangeOtherFaction", 7, true},
    {"Bazras", 8, true},
};

// The position is the case number: "Ransom" has case 3 and so the fourth title.
constexpr const char* Titles[] = {"درامد", "کمک خارجی",  "مالیات",    "باج گیری",   "سوقصد",
                                  "کودتا", "تغییر کارت", "تغییر حزب", "بازرسی کردن"};

const ActionRow* ActionOf(std::string_view role) {
    const auto found = std::ranges::find(Actions, role, &ActionRow::Role);
    // "Anarshist" has no row, so it ends up with case -1, no title and no target.
    return found == std::end(Actions) ? nullptr : found;
}

// Every living player is of one faction.
bool AllFactionIsSame(const CoupGame& game) {
    const CoupPlayer* first = nullptr;
    for (const CoupPlayer& p : game.Players) {
        if (!p.Alive) continue;
        if (first && p.Faction != first->Faction) return false;
        // Moves on to the latest living player, which is enough: if each matches the one before
        // him, all match. Factions 1, 1, 0 fail at the third.
        first = &p;
    }
    return true;
}

MenuPage ResponsePage(const CoupGame& game, const CoupPlayer& me) {
    const CoupPlayer* claimer = FindPlayer(game, game.ActivePlayer);
    // Comes before the look at the claim: a player on the claimer's side may only confirm, until
    // all the living share one faction and the ordinary pages apply.
    if (game.Plus && claimer && claimer->Faction == me.Faction && !AllFactionIsSame(game)) return MenuPage::SameSide;
    // Once the target of an assault has answered with "HaveB", the claim is no longer "Assault",
    // so everyone who may answer that block gets the Doubt page.
    const std::string claim = ClaimInForce(game);
    const bool targeted = game.TargetPlayer == me.Name;
    if (claim == "Assault") return targeted ? MenuPage::AssaultTarget : MenuPage::Doubt;
    if (claim == "Ransom") return targeted ? MenuPage::RansomTarget : MenuPage::Doubt;
    if (claim == "ForeignAid") return MenuPage::ForeignAid;
    return MenuPage::Doubt;
}

}  // namespace

MenuPage TurnPage(const CoupGame& game) {
    return game.Bazras ? MenuPage::InspectorTurn : MenuPage::Turn;
}

MenuState MenuFor(const CoupGame& game, const std::string& viewer, bool spectator) {
    const CoupPlayer* me = FindPlayer(game, viewer);
    // The default MenuState is closed and disabled, which is what everybody without a say gets.
    if (spectator || !me || !me->Alive || game.EndGame) return {};
    if (game.State == GameState::Normal) {
        if (game.Nobat != viewer) return {};
        return {.Open = true,
                .Enabled = true,
                .CoupEnabled = me->Coin >= TurnAction(RequestType::Coup)->Coins,
                .Page = TurnPage(game)};
    }
    // Nobody answers a coup, nor his own claim.
    if (game.State != GameState::WaitForConfirm || game.UsedRole1 == "Coup" || game.ActivePlayer == viewer) return {};
    if (ClaimInForce(game) == "Anarshist") {
        // The bomb is with the last name on the list, and only that player can answer; for the
        // others the page is set but stays closed.
        const bool holdsBomb = !game.AnarshistUsedPlayers.empty() && game.AnarshistUsedPlayers.back() == viewer;
        const bool open = holdsBomb && game.ActionState != 3;
        return {.Open = open, .Enabled = open, .Page = MenuPage::Bomb};
    }
    // Confirming closes the menu for that viewer alone, while the others can still answer.
    const bool open = game.ActionState != 3 && !me->Confirm;
    return {.Open = open, .Enabled = open, .Page = ResponsePage(game, *me)};
}

int ActionCase(std::string_view usedRole1) {
    const ActionRow* row = ActionOf(usedRole1);
    return row ? row->Case : -1;
}

const char* ActionTitle(int actionCase) {
    // Case -1, from a role without a row, gives an empty title.
    return actionCase >= 0 && actionCase < static_cast<int>(std::size(Titles)) ? Titles[actionCase] : "";
}

bool ShowsTarget(std::string_view usedRole1) {
    const ActionRow* row = ActionOf(usedRole1);
    return row && row->Target;
}

std::string DestroyedReason(const CoupGame& game) {
    // The last that applies.
    std::string reason;
    if (game.UsedRole1 == "Assault") reason = "علیه شما سوقصد شده است";
    if (game.UsedRole1 == "Anarshist") reason = "آنارشیست منفجر شده است";
    // Overrides the assault and bomb texts: when an assault led to a challenge, the challenge is
    // given as the reason. A coup in turn overrides this.
    if (!game.ChallengeWinner.empty()) reason = "شما در چالش شکست خوردید";
    if (game.UsedRole1 == "Coup") reason = "علیه شما کودتا شده است";
    return reason;
}

const char* CardHelp(std::string_view card, bool inspector) {
    if (card == "D")
        return "مالیات: سه سکه بگیرید. جلوی کمک خارجی را می‌گیرد و بمب را خنثی یا منتقل می‌کند.";
    if (card == "A")
        return "تغییر کارت: کارت‌هایتان را با کارت‌های دسته عوض کنید.";
    if (card == "B") return "جلوی سوقصد به شما را می‌گیرد.";
    if (card == "F")
        return "باج گیری: دو سکه از یک بازیکن بگیرید. جلوی باج گیری را هم می‌گیرد.";
    // Must stand before the plain "S" test, which would otherwise catch the card in rooms with the
    // inspector too.
    if (card == "S" && inspector)
        return "سوقصد با سه سکه، و بازرسی: یکی از کارت‌های بازیکنی را ببینید. جلوی باج گیری را هم می‌گیرد.";
    if (card == "S")
        return "سوقصد: با سه سکه یک بازیکن را وادار کنید کارتی از دست بدهد. جلوی باج گیری را هم می‌گیرد.";
    return "";
}

}  // namespace pelmix::coup
