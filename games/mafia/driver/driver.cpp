/*
 * Sets up rooms for random play, reads the server's current game, and judges whether a view or an
 * action tells its viewer what he should not know, an empty string meaning that no leak was found.
 */
#include "games/mafia/driver/driver.h"

#include <fmt/core.h>

#include "games/mafia/model/game_record.h"
#include "server/rooms/active_room_session.h"

namespace pelmix::mafia {

std::shared_ptr<const MafiaGame> StateOf(const DrivenGame& game) {
    return game.Session.GameServer()->GetCurrentGameData().Share<MafiaGame>();
}

std::string LeakInView(const Roll* viewer, const MafiaGameDataForClinet& view) {
    // A null viewer is a spectator or somebody without a role in the game, and counts as a
    // non-Mafia.
    const bool isMafia = viewer && viewer->IsMafia();
    if (!isMafia && (!view.UOMUId.empty() || view.ActiveNatoii)) return "who leads the Mafia";
    return {};
}

std::string LeakInAction(const std::string& viewer, const MiniMafiaAction& action) {
    static const std::set aboutHiddenRole{Code::PlayerQueryIsMafia,  Code::PlayerQueryisNotMafia,
                                          Code::GameQuery,           Code::WakeupMaylor,
                                          Code::MayorCancel,         Code::WakeUpGeneral,
                                          Code::WakeUpGuard,         Code::WakeupGerogangir,
                                          Code::ITargetHostageTaker, Code::DozdTarget,
                                          Code::MafiaShot,           Code::PowerfullDoctorSave};
    const Code code = action.AdditionalAction;
    const bool showsRole = action.SenderRoll != Rolls::None && code != Code::Supporter_RoleSwapNotify;
    // A code from the set gives away that UserId holds a hidden role, so only the holder may get
    // it: WakeUpGuard naming player3 counts as a leak to player5, but not to player3.
    const bool namesHolder = aboutHiddenRole.contains(code) && !action.UserId.empty() && action.UserId != viewer;
    const bool leaks = showsRole || namesHolder || action.ForGod || !action.OwnerActionUserId.empty();
    return leaks ? fmt::format("action {}", static_cast<int>(code)) : "";
}

Net_primaryRoom RoomFor(std::vector<Rolls> roles, Senario kind, Random& chance) {
    Net_primaryRoom room{.MafiaSenario = {.Rolls = std::move(roles)}, .boolian = kind == Senario::Godfather};
    // Sized before the writes by index; the switches not written below stay false.
    room.BoolianList.resize(ColorInquirySwitch + 1);
    room.BoolianList[NamaiandehSwitch] = kind == Senario::Namaiandeh;
    room.BoolianList[CapoSwitch] = kind == Senario::Capo;
    room.BoolianList[CoverTargetSwitch] = chance.Chance(0.3);
    room.BoolianList[ColorInquirySwitch] = chance.Chance(0.2);
    return room;
}

TableSetup Driver::Setup(Random& chance) {
    const BuiltInSenario& senario = chance.Pick(GetBuiltInSenarios());
    // Comes before the base Setup, which counts the seats from _room: ten roles give twelve seats,
    // ten persons after the two leading ones.
    _room = RoomFor(senario.RollList, senario.Kind, chance);
    return MafiaDriver::Setup(chance);
}

}  // namespace pelmix::mafia
