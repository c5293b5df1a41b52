// The roles' own controls at the Mafia table: the action menu, the pickers, the single roles' panels and the results.
// Each group of operations has a source file of its own.
#pragma once

#include <map>

#include "games/mafia/client/panels/result_panels.h"
#include "games/mafia/client/state/role_panels.h"
#include "games/mafia/client/state/table_state.h"

namespace pelmix::mafia {

class RolePanels final : public IRolePanels {
public:
    explicit RolePanels(TableState& table);

    // role_panels.cpp
    Screen* Overlay() override { return &_results; }
    std::vector<Choice> Buttons() override;
    void Reset() override;
    void HideAllPanels() override;
    bool CloseTopPanel() override { return _results.CloseTopPanel(); }
    void ShowRollAbilityPanel(Rolls roll) override;
    void ShowKilledRollPanel() override { _results.ShowKilledRollPanel(); }
    void ResetKilledRollsPanel() override { _results.ResetKilledRollsPanel(); }
    void ShowAllPlayersAndRollsInEndGame(const std::string& winnerLine,
                                         const std::vector<RollAndPlayerNameData>& players) override;
    void ShowWinUI(const std::string& text) override;
    void ShowJokerPanel() override;
    void ShowZudiakWinPanel() override;
    void ShowAllRollListForTamashachi();  // "tamashachi": a spectator
    void CallMe();

    // night_menu.cpp. One of the two is called with every state.
    void OpenNightMenu() override;
    void HideNightMenu() override;

    // seat_pickers.cpp
    void ActiveSelectTarget(AdditionalAction code, bool dead, bool sendBySelect, int count) override;
    void ActiveLoverShotPanel();
    void ActiveJigsawSelectTarget(int count) override;
    void InitializeSodagaryUIForBazporsSenario() override;
    void ShowGeneralUI() override;
    void ShowRosvagharUI() override;
    void ShowGuardPanel_2();
    void ShowGuardPanel_target();
    void ShowMatadorUI();
    void ShowSoliderUI();

    // list_pickers.cpp
    void ShowMafiaShot();
    void ShowAllPlayerForGuidTarget() override;
    void ShowSoliderTargetUI() override;
    void ShowSelectMafiaForKill() override;

    // guesses.cpp
    void InitializeNatoPanel(bool forJackSherlock) override;
    void InitializeNatliPanel() override;
    void InitializeMonikaPanel() override;
    void InitializeAdvancedPsychologistPanel() override;
    void ShowGameQueryWindow(int queryCount) override;
    void ShowQuellResult(const std::vector<std::string>& counts, bool isQuell) override;

    // guns.cpp
    void ShowRiflemanPanel() override;
    void PlayShotForTargetOfRifleman();
    void InitializeRealShotCitizianShot() override;
    void InitializeFakeShotCitizianShot() override;
    void ShowRiflemanQueryPanel();

    // bombs.cpp
    void ShowBomberPanel() override;
    void ShowDeActiveBombPanel();
    void ActiveAnarchistSelectTarget() override;

    // day_panels.cpp
    void ShowSuperChallengeSelectionPanel(const std::string& targetUserId) override;
    void ShowSecendInvestigatorPanel() override;
    void ShowSelectCardPanel(const std::vector<int>& usedCards) override;
    void SelectPlayerForFinalCart_Godfather(int card) override;
    void ShowSelectTargetOfNamaiandehUI() override;
    void SelectCover_Namaiandeh() override;
    void ActiveGodfatherVotInNamaiandeh(const UserIds& representatives) override;

    // trusted_player.cpp
    void AdjectiveSelectTargetTarget() override;
    void AdjectiveFiringSelectTarget(const UserIds& suspects) override;
    void ShowCapoPanelForGodfather() override;

private:
    using Code = AdditionalAction;
    using Seat = TableState::Seat;
    using SeatTest = TableState::SeatTest;

    static bool IsAlive(const Seat& seat) { return !seat.isDie; }
    static bool IsOnMafiaSide(const Seat& seat) { return GetRollGroup(seat.myRoll) == Group::Mafia; }
    static bool Holds(const UserIds& ids, const std::string& id) { return std::ranges::count(ids, id) > 0; }

    // Something to run later, which sends this action.
    std::function<void()> Sending(Code code, UserIds targets = {}, int number = 0);
    void PlayConfirmSound() const { _table.PlaySFX(AudioType::ThanksGettedYourTarget); }
    // The dialog closes by itself when a state brings another phase, in which the server would refuse its answer.
    void OpenForPhase(Dialog dialog);
    void CloseStaleDialogs();

    void AddNightEntries(Rolls roll);
    void AddDayEntries(const MiniMafiaGame& own);
    void ShowNightMenu();

    void ArmConfirmedPick(const SeatTest& pickable, Code code);
    // Says so when the state rules the seat out.
    bool RefuseExcluded(const Seat& seat);
    void InitializeSodagaryForBasporsSenario_SelectCitizian(const std::string& traderId);

    // One row for each seat that passes the test, by seat number.
    Dialog PlayerList(std::string name, std::string header, const SeatTest& listed,
                      const std::function<std::function<void()>(const std::string& userId)>& actionFor) const;
    Dialog PlayerList(std::string name, std::string header, const SeatTest& listed, Code code);
    void ShowJigsawUI(const UserIds& chosen);

    void ArmGuess(const SeatTest& pickable, Code code, bool onlyCityRoles);
    void ShowCheseRollPanel_Nato(const std::string& playerSelectedForNatoii, Code code, bool onlyCityRoles);
    void InitializeAdvancedPsychologistPanel2(const std::string& executorId);

    bool MayShootNow();
    void InitializeBombForProfiles();
    void SendBomberTargetToServer(const std::string& targetOfBomber, int password);
    void SendDeActiveBombPasswordToServer(int password);
    void AddGunTarget(const std::string& target, Code code);
    void FireInTheAir();

    TableState& _table;
    ResultPanels _results;
    UserIds MyTarget;  // the running selection, in the order of choice
    std::vector<Choice> _nightMenu;
    std::map<std::string, Times> _dialogPhases;
    bool _offersAirShot = false;
};

}  // namespace pelmix::mafia
