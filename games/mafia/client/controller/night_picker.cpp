/*
 * Chooses what a role is shown when it may act at night, and hands that to the role panels.
 * ActiveSelectTargetPanel deals first with the phases and roles that have rules of their own and
 * leaves the rest to OpenSeatPicker, which looks in a table of exceptions and falls back on the
 * role's own code. No action is sent from here; the code goes to the panel along with the number
 * of targets.
 */
#include "games/mafia/client/controller/night_picker.h"

#include "platform/text/numbers.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using Code = AdditionalAction;

constexpr int ArchitectsTargets = 2;

enum class Picks {
    Living,
    Dead,
    AllAtOnce,  // living players, sent only when their count is reached
};

struct SeatPicker {
    Rolls Role;
    Code Sends;
    Picks Kind = Picks::Living;
};

// The roles whose picker is not the plain one, which sends the role's own code for every living player tapped.
constexpr SeatPicker SeatPickers[] = {
    {angel, Code::Angel, Picks::Dead},
    {Constantine, Code::ConstantineShot, Picks::Dead},
    {Ostrakar, Code::OstrakarAction, Picks::Dead},
    {Hezarchehreh, Code::HezarchehrehTarget, Picks::Dead},
    {Badger, Code::BadgerQueryRequest, Picks::Dead},
    {AdvancedDoctor, Code::PowerfullDoctorSave},
    {JackSparrow, Code::SparrowEnchant},
    {Priest, Code::PriestTarget},
    {Immortal, Code::None},
    {investigator, Code::SendInvestigatorTargetsToServer, Picks::AllAtOnce},
    {Spider, Code::SpiderTargets, Picks::AllAtOnce},
    {Hacker, Code::NewHackerTarget, Picks::AllAtOnce},
    {Quellmoor, Code::QuellTargets, Picks::AllAtOnce},
};

void OpenSeatPicker(IRolePanels& panels, Rolls role, int count) {
    // A listed role is decided by its entry alone, even with Code::None as for Immortal. For an
    // unlisted role None means that no picker opens.
    const auto* listed = std::ranges::find(SeatPickers, role, &SeatPicker::Role);
    if (listed != std::end(SeatPickers)) {
        // One kind yields two flags: whether dead seats are offered, and whether each tap is sent
        // at once. Spider gives false and false, so living players are gathered until the count is
        // reached.
        panels.ActiveSelectTarget(listed->Sends, listed->Kind == Picks::Dead, listed->Kind != Picks::AllAtOnce, count);
    } else if (const Code code = GetRollActions(role); code != Code::None) {
        panels.ActiveSelectTarget(code, false, true, count);
    }
}

}  // namespace

void ActiveSelectTargetPanel(TableContext& ctx, Rolls role, int countOfTarget, bool isFirstNight) {
    IRolePanels& panels = ctx.Panels;
    const bool sitsOutFirstNight =
        role == Detective || role == Bulletproof || role == Rifleman || role == AdvancedRifleman;
    if (isFirstNight && sitsOutFirstNight) return;
    // Hannibal has this picker in the purchase phase alone; in other phases he takes the default
    // way below.
    if (role == Hannibal && ctx.Table.gameTime == Times::Hannibal_PurchaseNight)
        return panels.ActiveSelectTarget(Code::Hannibal_PurchaseTarget, false, true, countOfTarget);

    switch (role) {
        // They have a code of their own, but are woken for it by day.
        case Mayor:
        case Ghazi: return;
        // The number arrives as text with the state, and text that is not a number counts as 0.
        case Bulletproof: return panels.ShowGameQueryWindow(ParseInt(ctx.Table.gameData.additional.Str()).value_or(0));
        case Rifleman:
        case AdvancedRifleman: return panels.ShowRiflemanPanel();
        case Anarchist: return panels.ActiveAnarchistSelectTarget();
        case Jigsaw: return panels.ActiveJigsawSelectTarget(countOfTarget);
        case Sherlock:
        case AdvancedNato: return panels.InitializeNatoPanel(role == Sherlock);
        case AdvancedPsychologist: return panels.InitializeAdvancedPsychologistPanel();
        case Natli: return panels.InitializeNatliPanel();
        case Monika: return panels.InitializeMonikaPanel();
        case Bomber: return panels.ShowBomberPanel();
        case Architect:
            ctx.Table.ShowMassageOnScreen_FUI("اول تارگت کارت رو انتخاب کن، بعد بازیکنی که رایگیری از او شروع شود");
            // The card's target and the first voter are sent together, so the count is fixed at
            // two whatever countOfTarget says.
            return panels.ActiveSelectTarget(Code::Architect_PlaceCard, false, false, ArchitectsTargets);
        default: return OpenSeatPicker(panels, role, countOfTarget);
    }
}

}  // namespace pelmix::mafia
