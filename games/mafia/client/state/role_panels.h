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
    virtual Screen* Overlay() = 0;
    // Asked each frame: the role's buttons that apply now, which the table draws beside its own.
    virtual std::vector<Choice> Buttons() = 0;
    // The table was shown or hidden, and every dialog is gone.
    virtual void Reset() = 0;
    virtual void HideAllPanels() = 0;
    // Closes the uppermost panel of the overlay; false when none is open.
    virtual bool CloseTopPanel() = 0;

    // Role help; `None` stands for the own role.
    virtual void ShowRollAbilityPanel(Rolls roll) = 0;

    // The action menu.
    virtual void OpenNightMenu() = 0;
    virtual void HideNightMenu() = 0;

    // Seat pickers. The excluded players are the stored state's.
    virtual void ActiveSelectTarget(AdditionalAction code, bool dead, bool sendBySelect, int count) = 0;
    virtual void ActiveJigsawSelectTarget(int count) = 0;
    virtual void ActiveAnarchistSelectTarget() = 0;
    virtual void AdjectiveSelectTargetTarget() = 0;
    virtual void AdjectiveFiringSelectTarget(const UserIds& suspects) = 0;
    virtual void InitializeSodagaryUIForBazporsSenario() = 0;
    virtual void ShowGeneralUI() = 0;
    virtual void ShowRosvagharUI() = 0;
    virtual void ShowSelectTargetOfNamaiandehUI() = 0;
    virtual void SelectCover_Namaiandeh() = 0;
    virtual void ActiveGodfatherVotInNamaiandeh(const UserIds& representatives) = 0;

    // List pickers.
    virtual void ShowAllPlayerForGuidTarget() = 0;
    virtual void ShowSoliderTargetUI() = 0;
    virtual void ShowSelectMafiaForKill() = 0;

    // Single roles.
    virtual void ShowRiflemanPanel() = 0;
    virtual void InitializeRealShotCitizianShot() = 0;
    virtual void InitializeFakeShotCitizianShot() = 0;
    virtual void InitializeNatoPanel(bool forJackSherlock) = 0;
    virtual void InitializeNatliPanel() = 0;
    virtual void InitializeMonikaPanel() = 0;
    virtual void InitializeAdvancedPsychologistPanel() = 0;
    virtual void ShowSecendInvestigatorPanel() = 0;
    virtual void ShowGameQueryWindow(int queryCount) = 0;
    virtual void ShowBomberPanel() = 0;
    virtual void ShowCapoPanelForGodfather() = 0;
    virtual void ShowQuellResult(const std::vector<std::string>& counts, bool isQuell) = 0;
    virtual void ShowSuperChallengeSelectionPanel(const std::string& targetUserId) = 0;

    // The last card.
    virtual void ShowSelectCardPanel(const std::vector<int>& usedCards) = 0;
    virtual void SelectPlayerForFinalCart_Godfather(int card) = 0;

    // Results.
    virtual void ShowKilledRollPanel() = 0;
    virtual void ResetKilledRollsPanel() = 0;
    // The winner line is empty when only the list was sent.
    virtual void ShowAllPlayersAndRollsInEndGame(const std::string& winnerLine,
                                                 const std::vector<RollAndPlayerNameData>&) = 0;
    virtual void ShowWinUI(const std::string& text) = 0;
    virtual void ShowJokerPanel() = 0;
    virtual void ShowZudiakWinPanel() = 0;
};

}  // namespace pelmix::mafia
