// What the table asks of the roles' own pickers and panels. They work on the same `TableState`.
#pragma once

#include <string>
#include <vector>

#include "games/mafia/client/state/dialog.h"
#include "games/mafia/model/action.h"

namespace pelmix {
class Screen;
}

namespace pelmix::mafia {

struct RollAndPlayerNameData {
    std::string Id;
    Rolls Roll = Rolls::None;
    int Score = 0;
};

class IRolePanels {
public:
    using UserIds = std::vector<std::string>;

    virtual ~IRolePanels() = default;

    // A screen for the panels that are no `Dialog`. Its view fills the table, above the seats and below the dialogs.
    virtual Screen* Overlay() { return nullptr; }
    // Asked each frame: the role's buttons that apply now, which the table draws beside its own.
    virtual std::vector<Choice> Buttons() { return {}; }
    // The table was shown or hidden, and every dialog is gone.
    virtual void Reset() {}
    virtual void HideAllPanels() {}
    // Closes the uppermost panel of the overlay; false when none is open.
    virtual bool CloseTopPanel() { return false; }

    // Role help; `None` stands for the own role.
    virtual void ShowRollAbilityPanel(Rolls) {}

    // The action menu.
    virtual void OpenNightMenu() {}
    virtual void HideNightMenu() {}

    // Seat pickers. The excluded players are the stored state's.
    virtual void ActiveSelectTarget(AdditionalAction, bool /*dead*/, bool /*sendBySelect*/, int /*count*/) {}
    virtual void ActiveJigsawSelectTarget(int /*count*/) {}
    virtual void ActiveAnarchistSelectTarget() {}
    virtual void AdjectiveSelectTargetTarget() {}
    virtual void AdjectiveFiringSelectTarget(const UserIds&) {}
    virtual void InitializeSodagaryUIForBazporsSenario() {}
    virtual void ShowGeneralUI() {}
    virtual void ShowRosvagharUI() {}
    virtual void ShowSelectTargetOfNamaiandehUI() {}
    virtual void SelectCover_Namaiandeh() {}
    virtual void ActiveGodfatherVotInNamaiandeh(const UserIds&) {}

    // List pickers.
    virtual void ShowAllPlayerForGuidTarget() {}
    virtual void ShowSoliderTargetUI() {}
    virtual void ShowSelectMafiaForKill() {}

    // Single roles.
    virtual void ShowRiflemanPanel() {}
    virtual void InitializeRealShotCitizianShot() {}
    virtual void InitializeFakeShotCitizianShot() {}
    virtual void InitializeNatoPanel(bool /*forJackSherlock*/) {}
    virtual void InitializeNatliPanel() {}
    virtual void InitializeMonikaPanel() {}
    virtual void InitializeAdvancedPsychologistPanel() {}
    virtual void ShowSecendInvestigatorPanel() {}
    virtual void ShowGameQueryWindow(int /*queryCount*/) {}
    virtual void ShowBomberPanel() {}
    virtual void ShowCapoPanelForGodfather() {}
    virtual void ShowQuellResult(const std::vector<std::string>& /*counts*/, bool /*isQuell*/) {}
    virtual void ShowSuperChallengeSelectionPanel(const std::string& /*targetUserId*/) {}

    // The last card.
    virtual void ShowSelectCardPanel(const std::vector<int>& /*usedCards*/) {}
    virtual void SelectPlayerForFinalCart_Godfather(int /*card*/) {}

    // Results.
    virtual void ShowKilledRollPanel() {}
    virtual void ResetKilledRollsPanel() {}
    // The winner line is empty when only the list was sent.
    virtual void ShowAllPlayersAndRollsInEndGame(const std::string& /*winnerLine*/,
                                                 const std::vector<RollAndPlayerNameData>&) {}
    virtual void ShowWinUI(const std::string& /*text*/) {}
    virtual void ShowJokerPanel() {}
    virtual void ShowZudiakWinPanel() {}
};

}  // namespace pelmix::mafia
