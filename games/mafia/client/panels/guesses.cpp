// The night roles that do more than tap a seat: they guess a role, give an order or answer a question.
#include <fmt/core.h>

#include "games/mafia/client/panels/role_panels.h"
#include "games/mafia/client/roles/catalogue.h"
#include "platform/text/numbers.h"

namespace pelmix::mafia {

// The first of two steps: a tap on a pickable seat opens the role list for it, and the code is
// sent only with the role chosen there.
void RolePanels::ArmGuess(const SeatTest& pickable, Code code, bool onlyCityRoles) {
    _table.ArmSeats(pickable, [=, this](Seat& seat) { ShowCheseRollPanel_Nato(seat.userId, code, onlyCityRoles); });
}

void RolePanels::ShowCheseRollPanel_Nato(const std::string& playerSelectedForNatoii, Code code, bool onlyCityRoles) {
    Dialog list{.Name = "guessRole",
                .Text = "نقش این بازیکن را حدس بزنید",
                .Arrangement = Dialog::Layout::List,
                .UserId = playerSelectedForNatoii};
    for (const Rolls roll : _table.allRollsInRoom) {
        // For a guess among city roles, the mafia and the ordinary citizen are left out, but
        // independents stay in the list. The moderator is left out of every list.
        const bool isLeftOut = GetRollGroup(roll) == Group::Mafia || roll == Rolls::OrdinaryCitizen;
        if (roll == Rolls::God || (onlyCityRoles && isLeftOut)) continue;
        // A role that is dealt twice is listed twice, and each choice needs a name of its own.
        std::string name = GetRollName(roll);
        while (std::ranges::count(list.Choices, name, &Choice::Name) > 0) name += '+';
        // The plus signs stay in the choice's name. A role N dealt three times is listed as N, N+
        // and N++, and all three send plain N.
        list.Choices.push_back({name, GetPersianRollName(roll),
                                Sending(code, {playerSelectedForNatoii, GetRollName(roll)}), GetRollIcon(roll)});
    }
    OpenForPhase(std::move(list));
}

// Sherlock's guess may fall on any living other player and any role. Nato's leaves out seats on
// the mafia side and offers city roles only; the two kinds of Nato differ just in the code sent.
void RolePanels::InitializeNatoPanel(bool forJackSherlock) {
    const SeatTest others = _table.LivingOthers();
    if (forJackSherlock) return ArmGuess(others, Code::SherlockAction, false);
    ArmGuess([&](const Seat& seat) { return others(seat) && !IsOnMafiaSide(seat); },
             _table.MyRoll == Rolls::AdvancedNato ? Code::AdvancedNatoTarget : Code::Natoii, true);
}

void RolePanels::InitializeNatliPanel() {
    ArmGuess(_table.LivingOthers(), Code::NatliTarget, false);
}

void RolePanels::InitializeMonikaPanel() {
    constexpr int Silence = 0;
    constexpr int TakeVote = 1;
    _table.ArmSeats(_table.LivingOthers(), [this](Seat& seat) {
        // Both answers act: yes sends 0 and silences the player, no sends 1 and takes the vote.
        // Neither of them means declining.
        _table.Ask("بله = سکوت دادن به این بازیکن | خیر = گرفتن حق رای این بازیکن",
                   Sending(Code::MonikaTarget, {seat.userId}, Silence),
                   Sending(Code::MonikaTarget, {seat.userId}, TakeVote));
    });
}

// Two taps make one order: the first picks who carries it out, then the seats are armed again for
// the victim. Nothing is sent until both are known.
void RolePanels::InitializeAdvancedPsychologistPanel() {
    _table.ShowMassageOnScreen_FUI(
        "لطفاً مسئول اجرای مأموریت را تعیین نمایید. این کار را سریع انجام دهید تا مجری فرصت انجام عملیات داشته باشد");
    _table.ArmSeats(_table.LivingOthers(), [this](Seat& seat) { InitializeAdvancedPsychologistPanel2(seat.userId); });
}

void RolePanels::InitializeAdvancedPsychologistPanel2(const std::string& executorId) {
    _table.ShowMassageOnScreen_FUI(" لطفا شخصی که باید کشته شود را انتخاب کنید.");
    // The same test is used as for the executor, so the executor can be picked as the victim too.
    _table.ArmSeats(_table.LivingOthers(), [this, executorId](Seat& victim) {
        _table.SendAdditionalActionToServer(Code::AdvancedPsychologistTarget, {executorId, victim.userId});
        _table.RemoveAllListenersOfProfiles();
    });
}

// Does nothing for a player with any role but Bulletproof. Skipping sends no message.
void RolePanels::ShowGameQueryWindow(int queryCount) {
    if (_table.MyRoll != Rolls::Bulletproof) return;
    OpenForPhase({"gameQuery",
                  fmt::format("تعداد استعلام باقی مانده: {0}", queryCount),
                  {{"ask", "استعلام می‌گیرم", Sending(Code::GameQuery)}, {"skip", "امشب نه"}}});
}

// Expects the mafia's count first and the citizens' second. A wrong number of entries or text that
// is no number shows nothing and leaves the seats armed.
void RolePanels::ShowQuellResult(const std::vector<std::string>& counts, bool isQuell) {
    if (!isQuell || counts.size() != 2) return;
    const std::optional<int> mafia = ParseInt(counts[0]);
    const std::optional<int> citizens = ParseInt(counts[1]);
    if (!mafia || !citizens) return;
    _table.RemoveAllListenersOfProfiles();
    // A tie falls to the mafia: 3 against 4 advises the citizens' side, 3 against 3 the mafia's.
    _table.ShowMassageOnScreen_FUI("تعداد مافیا: " + counts[0] + " - تعداد شهروندان: " + counts[1] + "\n" +
                                   (*mafia < *citizens ? "با ساید شهروند بازی کنید" : "با ساید مافیا بازی کنید"));
}

}  // namespace pelmix::mafia
