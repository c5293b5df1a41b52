// Who lives through a night, for each way in which abilities meet.
#include "games/mafia/server/testing/table.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

// The last seats of a town are always ordinary citizens.
constexpr const char* Ali = "p9";
// Sara is mostly the second target, for cases where it matters which of two citizens dies.
constexpr const char* Sara = "p8";

// One night on a table of its own. Roles lists what is seated besides the Godfather, who is there
// even when it is empty. Deeds are sent in the order given, and Dead names everybody who must be
// dead afterwards, so an empty list means that nobody may die.
struct NightCase {
    const char* Name;
    std::vector<Rolls> Roles;
    std::vector<Deed> Deeds;
    std::vector<Who> Dead;
};

// A shooter other than the Godfather must be seated through the case's Roles.
Deed Shoot(Who target, Who shooter = Godfather) {
    return {shooter, Code::MafiaShot, {target}};
}

// The Doctor is not seated by default, so a case that saves has to list him.
Deed Save(Who target) {
    return {Doctor, Code::PowerfullDoctorSave, {target}};
}

// Each case gets a fresh table, so no shield, counter or death leaks into the next one. The
// comparison ignores order but is exact: an unexpected death fails as well as a missing one.
void ExpectOutcomes(const std::vector<NightCase>& cases) {
    for (const NightCase& night : cases) {
        SCOPED_TRACE(night.Name);
        Table table(TownWith(night.Roles));
        table.PlayNight(night.Deeds);
        EXPECT_THAT(table.Dead(), UnorderedElementsAreArray(table.Ids(night.Dead)));
    }
}

// clang-format off
TEST(Night, TheMafiasShot) {
    // A later choice replaces an earlier one of the same shooter only. Between two shooters rank
    // wins: the Godfather's Ali dies although OrdinaryMafia names Sara afterwards. Some defences
    // have a price: the bodyguard falls together with the Godfather while his ward lives, and the
    // web carries a shot from ProfessionalLeon to Ali, killing both. The commando survives by
    // hitting Nato, but if he aims at Ali he dies in spite of the doctor's save, and Ali lives.
    ExpectOutcomes({
        {"kills", {Doctor}, {Shoot(Ali), Save(Sara)}, {Ali}},
        {"unless the doctor saved", {Doctor}, {Shoot(Ali), Save(Ali)}, {}},
        {"the later choice counts", {}, {Shoot(Ali), Shoot(Sara)}, {Sara}},
        {"withdrawn", {}, {Shoot(Ali), {Godfather, Code::RemoveAllMyTarget}}, {}},
        {"rank decides", {OrdinaryMafia}, {Shoot(Ali), Shoot(Sara, OrdinaryMafia)}, {Ali}},
        {"armour holds", {Armored}, {Shoot(Armored)}, {}},
        {"a shield holds", {Bulletproof}, {Shoot(Bulletproof)}, {}},
        {"the invulnerable", {Invulnerable}, {Shoot(Invulnerable)}, {}},
        {"is mortal when drunk", {Invulnerable, Saqi},
            {Shoot(Invulnerable), {Saqi, Code::SaqiTarget, {Invulnerable}}}, {Invulnerable}},
        {"the zodiac", {Zudiak}, {Shoot(Zudiak)}, {}},
        {"young Sherlock", {Sherlock}, {Shoot(Sherlock)}, {}},
        {"a hero's ward", {Hero}, {Shoot(Ali), {Hero, Code::Hero, {Ali}}}, {}},
        {"a bodyguard's ward", {Bodyguard}, {Shoot(Ali), {Bodyguard, Code::Bodyguard, {Ali}}}, {Bodyguard, Godfather}},
        {"a web beats a shield", {Spider, ProfessionalLeon},
            {Shoot(ProfessionalLeon), {Spider, Code::SpiderTargets, {ProfessionalLeon, Ali}}}, {ProfessionalLeon, Ali}},
        {"the research fellow", {ResearchFellow, Nato},
            {Shoot(ResearchFellow), {ResearchFellow, Code::JoinToResearchFollow, {Nato}}}, {ResearchFellow, Nato}},
        {"the commando fires back", {commando, Nato},
            {Shoot(commando), {commando, Code::CommandoShot, {Nato}}}, {Nato}},
        {"and dies for a citizen, saved or not", {commando, Doctor},
            {Shoot(commando), Save(commando), {commando, Code::CommandoShot, {Ali}}}, {commando}},
        {"the avenger", {Avenger, Nato},
            {Shoot(Avenger), {Avenger, Code::Avenger_SelectTarget, {Nato}}}, {Avenger, Nato}},
        {"Caroline", {Caroline},
            {Shoot(Caroline), {Caroline, Code::CarolineTarget, {Godfather}}}, {Caroline, Godfather}},
    });
}

TEST(Night, TheOtherKillers) {
    // Mostly there is no Mafia shot here, so a death comes from the ability alone. The same target
    // can end differently: the Sniper dies for shooting Ali, while AdvancedSniper kills him. The
    // Killer's case expects nobody dead because the Godfather is still alive. Constantine's case
    // does include a shot at Ali, and the empty list means that the revival has undone it by
    // morning.
    ExpectOutcomes({
        {"the sniper kills a member", {Sniper, OrdinaryMafia},
            {{Sniper, Code::sniperShot, {OrdinaryMafia}}}, {OrdinaryMafia}},
        {"dies for a citizen", {Sniper}, {{Sniper, Code::sniperShot, {Ali}}}, {Sniper}},
        {"cannot kill the Godfather", {Sniper}, {{Sniper, Code::sniperShot, {Godfather}}}, {}},
        {"nor whom the Mafia's doctor saved", {Sniper, DoctorLector, Nato},
            {{Sniper, Code::sniperShot, {Nato}}, {DoctorLector, Code::HealToMafia, {Nato}}}, {}},
        {"the advanced sniper", {AdvancedSniper}, {{AdvancedSniper, Code::AdvancedsniperShot, {Ali}}}, {Ali}},
        {"the zodiac", {Zudiak}, {{Zudiak, Code::ZudiakTarget, {Ali}}}, {Ali}},
        {"meets the Mohafez", {Zudiak, Mohafez}, {{Zudiak, Code::ZudiakTarget, {Mohafez}}}, {Zudiak}},
        {"the killer waits for the Godfather's death", {Killer}, {{Killer, Code::Killer, {Ali}}}, {}},
        {"Jonathan", {Jonathan}, {{Jonathan, Code::JonathanTarget, {Godfather}}}, {Godfather}},
        {"Natli guesses right", {Natli, Doctor}, {{Natli, Code::NatliTarget, {Doctor, "Doctor"}}}, {Doctor}},
        {"the hunter", {Hunter, Gorgnama}, {{Hunter, Code::HunterTarget, {Gorgnama}}}, {Gorgnama}},
        {"Oshen picks wrong", {Oshen}, {{Oshen, Code::OshenTarget, {Godfather}}}, {Oshen}},
        {"the soldier arms the Mafia", {Solider}, {{Solider, Code::SoliderTarget, {Godfather}}}, {Solider}},
        {"the lodge lets the Mafia in", {FreemasonryModerator, Freemasonry},
            {{FreemasonryModerator, Code::FreemasonryModeratorTarget, {Godfather}}},
            {FreemasonryModerator, Freemasonry}},
        {"Constantine revives", {Constantine}, {Shoot(Ali), {Constantine, Code::ConstantineShot, {Ali}}}, {}},
    });
}

TEST(Night, BlocksAndTurns) {
    // The blocking deed often arrives last and still works, so the outcome does not follow the
    // order of sending. The bus exchanges Ali and Sara for both deeds: the shot moves to Sara and
    // the save to Ali, so Sara dies. Prison and escort differ: with the Godfather jailed, Nato's
    // shot at Sara counts, but with him escorted nobody shoots. The hacker stops the save only
    // when he names both the Doctor and the one being saved; with Sara in place of Ali the save
    // holds.
    ExpectOutcomes({
        {"the bus swaps shot and save", {BusDriver, Doctor},
            {Shoot(Ali), Save(Sara), {BusDriver, Code::BusDriverTarget, {Ali, Sara}}}, {Sara}},
        {"the wizard turns a save", {Wizard, Doctor},
            {Shoot(Ali), Save(Ali), {Wizard, Code::WizardTarget, {Doctor}}}, {Ali}},
        {"a jailed leader's shot falls to the next", {Prisoner, Nato},
            {Shoot(Ali), Shoot(Sara, Nato), {Prisoner, Code::SendToPrison, {Godfather}}}, {Sara}},
        {"an escorted leader stops the team", {Escort, Nato},
            {Shoot(Ali), Shoot(Sara, Nato), {Escort, Code::Escort, {Godfather}}}, {}},
        {"a drunk sniper hits himself", {Saqi, Sniper, Nato},
            {{Sniper, Code::sniperShot, {Nato}}, {Saqi, Code::SaqiTarget, {Sniper}}}, {Sniper}},
        {"the matador", {Matador, Doctor}, {Shoot(Ali), Save(Ali), {Matador, Code::MatadorTarget, {Doctor}}}, {Ali}},
        {"the magician", {Magician, Doctor},
            {Shoot(Ali), Save(Ali), {Magician, Code::MagicianTarget, {Doctor}}}, {Ali}},
        {"the hacker needs both ends", {Hacker, Doctor},
            {Shoot(Ali), Save(Ali), {Hacker, Code::NewHackerTarget, {Doctor, Sara}}}, {}},
        {"and has them", {Hacker, Doctor},
            {Shoot(Ali), Save(Ali), {Hacker, Code::NewHackerTarget, {Doctor, Ali}}}, {Ali}},
        {"Varkel strips the armour", {Varkel, Blacksmith, AdvancedSniper},
            {{Blacksmith, Code::BlacksmithShot, {Ali}}, {Varkel, Code::VarkelTarget, {Ali}},
             {AdvancedSniper, Code::AdvancedsniperShot, {Ali}}}, {Ali}},
    });
}

TEST(Night, TheThiefActsOnlyWithWhatHeTook) {
    // In the deeds below, the last field is the role that the thief claims to act with. It counts
    // only if that role's holder was robbed the same night: after robbing the Doctor he may save,
    // but he may not use Jonathan's ability.
    const Deed steal{Dozd, Code::DozdTarget, {Doctor}};
    // The Mafia's shot is treated apart from borrowed abilities. Claiming the Godfather's rank
    // does not help, so Nato's shot at Ali stands and Sara lives. A shot sent with the Doctor's
    // role still counts as the thief's own, and kills Ali because nobody else shoots.
    ExpectOutcomes({
        {"the robbed doctor cannot save", {Dozd, Doctor}, {Shoot(Ali), Save(Ali), steal}, {Ali}},
        {"the thief can", {Dozd, Doctor},
            {Shoot(Ali), steal, {Dozd, Code::PowerfullDoctorSave, {Ali}, 0, Doctor}}, {}},
        {"not without stealing", {Dozd, Doctor},
            {Shoot(Ali), {Dozd, Code::PowerfullDoctorSave, {Ali}, 0, Doctor}}, {Ali}},
        {"nor as anybody else", {Dozd, Doctor, Jonathan},
            {steal, {Dozd, Code::JonathanTarget, {Ali}, 0, Jonathan}}, {}},
        {"he cannot shoot as the Godfather", {Dozd, Doctor, Nato},
            {Shoot(Ali, Nato), steal, {Dozd, Code::MafiaShot, {Sara}, 0, Godfather}}, {Ali}},
        {"his own shot stays his", {Dozd, Doctor}, {steal, {Dozd, Code::MafiaShot, {Ali}, 0, Doctor}}, {Ali}},
        {"the guard catches him", {Dozd, Guard}, {{Dozd, Code::DozdTarget, {Guard}}}, {Dozd}},
    });
}

TEST(Night, SpecialNightsReplaceTheShot) {
    // Declares the special night. The guess itself is a separate deed, sent after this one.
    const Deed nato{Godfather, Code::ToNightWeHaveNato};
    // Once a special night is declared the ordinary shot is void, even one sent before it: after a
    // wrong guess Ali lives and nobody dies. Nato's declaration is ignored while the Godfather is
    // there, so that night the shot does kill. The strong man's hit goes through the doctor's
    // save. Too long a list is not shortened: three names for the revenge kill nobody. In a trade
    // the first name is the price, so Nato dies, and with Ali in that place nothing happens.
    ExpectOutcomes({
        {"a right guess", {Doctor}, {Shoot(Ali), nato, {Godfather, Code::Natoii, {Doctor, "Doctor"}}}, {Doctor}},
        {"a wrong one", {Doctor}, {Shoot(Ali), nato, {Godfather, Code::Natoii, {Doctor, "Sniper"}}}, {}},
        {"the leader's guess counts", {Doctor, Nato},
            {nato, {Godfather, Code::Natoii, {Ali, "Sniper"}}, {Nato, Code::Natoii, {Doctor, "Doctor"}}}, {}},
        {"only the acting member declares", {Nato}, {Shoot(Ali), {Nato, Code::ToNightWeHaveNato}}, {Ali}},
        {"the strong man, declared first", {MardeGhavi, Doctor},
            {{Godfather, Code::PlayActiveMardeGhaviShot}, {MardeGhavi, Code::MardeGhaviTarget, {Ali}}, Save(Ali),
             Shoot(Sara)}, {Ali}},
        {"the Yakuza, declared first", {Yakuza},
            {{Godfather, Code::PlayActiveYakuzai}, {Yakuza, Code::YakuzaTarget, {Ali}}}, {Yakuza}},
        {"the lover's revenge", {Lover},
            {{Godfather, Code::PlayLoverRevenge}, {Godfather, Code::LoverRevengeShot, {Ali, Sara}}}, {Ali, Sara}},
        {"is for two at most", {Lover},
            {{Godfather, Code::PlayLoverRevenge}, {Godfather, Code::LoverRevengeShot, {Ali, Sara, "p7"}}}, {}},
        {"a trade costs the trader", {investigator, Nato},
            {{Godfather, Code::PlaySodagary}, {Godfather, Code::SodagaryInBazpors, {Nato, investigator}}}, {Nato}},
        {"who must be of the Mafia", {investigator},
            {{Godfather, Code::PlaySodagary}, {Godfather, Code::SodagaryInBazpors, {Ali, Sara}}}, {}},
    });
}
// clang-format on

TEST(Night, NegotiationWinsACitizenOverAndTheReporterFindsOut) {
    Table table(TownWith({Negotiatir, Nato, Reporter}));
    // Nato is dead before the night begins, yet he still has to appear in the list of the team
    // that Ali is shown.
    table[Nato].Kill();
    table.PlayNight({{Godfather, Code::ToNightWeHaveNegotitor},
                     {Negotiatir, Code::Negotiator, {Ali}},
                     {Reporter, Code::Reporter, {Ali}}});

    EXPECT_EQ(table[Ali].Name, OrdinaryMafia);
    EXPECT_EQ(table.Received(Ali, Code::NegotiatirResult).at(0).UserIDs, table.Ids({Negotiatir, Nato, Godfather}));
    // The reporter asks about Ali on the very night of the change and is already told that he is
    // Mafia, so the negotiation must take effect before the answer is made.
    EXPECT_EQ(table.Received(Reporter, Code::PlayerQueryIsMafia).size(), 1u);
    EXPECT_EQ(table.View(Ali).GameTime, Times::MafiaSpecking);
}

TEST(Night, TheDetectiveAloneIsAnswered) {
    struct Inquiry {
        Rolls Suspect;
        std::vector<bool> Answers;  // on successive nights
    };
    // Suspect in this list is the role of that name, not the struct's field. It answers as Mafia,
    // while the Godfather does not. Gravenor has two entries because his answer changes: no on the
    // first inquiry, yes on the next night.
    for (const auto& [suspect, answers] : std::vector<Inquiry>{
             {Nato, {true}}, {Godfather, {false}}, {Suspect, {true}}, {Doctor, {false}}, {Gravenor, {false, true}}}) {
        Table table(TownWith({Detective, suspect}));
        for (const bool isMafia : answers) {
            // Without this the second night would also count the messages of the first.
            table.Inbox.clear();
            table.PlayNight({{Detective, Code::detectorQueryAction, {suspect}}});
            const Code answer = isMafia ? Code::PlayerQueryIsMafia : Code::PlayerQueryisNotMafia;
            EXPECT_EQ(table.Received(Detective, answer).size(), 1u) << GetRollName(suspect);
            EXPECT_THAT(table.Received(Ali, answer), IsEmpty());
        }
    }
}

TEST(Night, ABorrowedInquiryIsAnsweredToTheThief) {
    Table table(TownWith({Dozd, Detective}));
    // The last field of the second deed names the robbed role, so the answer must go to the one
    // who asked and not to the role's real holder.
    table.PlayNight({{Dozd, Code::DozdTarget, {Detective}}, {Dozd, Code::detectorQueryAction, {Ali}, 0, Detective}});
    EXPECT_EQ(table.Received(Dozd, Code::PlayerQueryisNotMafia).size(), 1u);
    EXPECT_THAT(table.Received(Detective, Code::PlayerQueryisNotMafia), IsEmpty());

    // The client goes on naming last night's victim.
    table.Inbox.clear();
    // There is no new theft this time, so the role taken the night before must have lapsed and the
    // inquiry goes unanswered.
    table.PlayNight({{Dozd, Code::detectorQueryAction, {Ali}, 0, Detective}});
    EXPECT_THAT(table.Received(Dozd, Code::PlayerQueryisNotMafia), IsEmpty());
}

TEST(Night, ShieldsAndSelfSavesRunOut) {
    Table table(TownWith({Doctor, ProfessionalLeon, Nato}));
    // The same deeds are played three times. Nato is the shooter because the Godfather dies on the
    // second night and the shots have to go on.
    const std::vector<Deed> deeds{Shoot(Doctor, Nato), Save(Doctor), {ProfessionalLeon, Code::LeonShot, {Godfather}}};
    table.PlayNight(deeds);
    EXPECT_THAT(table.Dead(), IsEmpty());
    table.PlayNight(deeds);
    // The first LeonShot was absorbed and the second one kills. The Doctor has now saved himself
    // twice; the third time his save no longer works and he dies.
    EXPECT_EQ(table.Dead(), table.Ids({Godfather}));
    EXPECT_THAT(table.Notices(Ali), Contains("تبریک به این شهر که عجب اسنایپری داره"));
    table.PlayNight(deeds);
    EXPECT_EQ(table.Dead(), table.Ids({Doctor, Godfather}));
}

TEST(Night, KaneExposesAtOnceAndDiesANightLater) {
    Table table(TownWith({KanesFellowCitizen}));
    table.PlayNight({{KanesFellowCitizen, Code::KanesFellowCitizenShot, {Godfather}}});
    // The exposure is in force by the end of the same night, while the price is paid only on the
    // next one, which is played without deeds to show that nothing else kills him.
    EXPECT_TRUE(table[Godfather].IsTargetOfKanes);
    EXPECT_THAT(table.Dead(), IsEmpty());
    table.PlayNight({});
    EXPECT_EQ(table.Dead(), table.Ids({KanesFellowCitizen}));
}

TEST(Night, TheSecondMineTakesTheMafiasVolunteer) {
    Table table(TownWith({Mainegozar, Nato}));
    // The first mine lies with Sara, whom nobody attacks, so it passes without a death. Only the
    // second one meets a shot.
    table.PlayNight({{Mainegozar, Code::MineghozarTarget, {Sara}}});
    table.PlayNight(
        {{Mainegozar, Code::MineghozarTarget, {Ali}}, {Godfather, Code::SelectedForKill, {Nato}}, Shoot(Ali)});
    // Ali was shot but the mine protects him, and Nato dies in the Godfather's place because he
    // was named with SelectedForKill.
    EXPECT_EQ(table.Dead(), table.Ids({Nato}));
}

TEST(Night, IsCountedOnceHoweverItIsReached) {
    // Guard and HostageTaker bring wake-up steps before the night proper. Passing through them
    // must not raise the counter again, which would also upset Zudiak's rhythm of even nights: 2
    // yes, 3 no, 4 yes.
    Table table(TownWith({Guard, HostageTaker, Zudiak}));
    for (const int night : {2, 3, 4}) {
        table.OpenNight();
        EXPECT_EQ(table.View(Zudiak).CurrentNight, night);
        EXPECT_EQ(table.View(Zudiak).CanUseAbility, night % 2 == 0);
        table.FinishNight();
    }
}

TEST(Night, TheGuardKeepsHisWardFromTheHostageTaker) {
    for (const bool isGuarded : {true, false}) {
        Table table(TownWith({Guard, HostageTaker, Doctor}));
        // The steps have to come in this order: the guard chooses first, then the hostage taker,
        // and only then do the night's own deeds begin. PlayNight is not used because deeds are
        // needed in between.
        table.StartNextNight();
        // Both branches are wrapped in Who to give the conditional one type.
        table.Send(Guard, Code::SendGuardTargetToServer, {isGuarded ? Who(Doctor) : Who(Sara)});
        table.AdvanceTo(Times::WakeUpGrogangir);
        table.Send(HostageTaker, Code::GerogangirTarget, {Doctor});
        table.AdvanceTo(Times::Night);
        table.Send(Shoot(Ali));
        table.Send(Save(Ali));
        table.FinishNight();

        // Ali's life shows whether the Doctor could act: guarded, his save works; taken hostage,
        // it is lost and the shot kills.
        EXPECT_EQ(table[Ali].IsAlive(), isGuarded);
        EXPECT_EQ(table.Received(Doctor, Code::ITargetHostageTaker).size(), isGuarded ? 0u : 1u);
        // Holds in both runs, as a hostage is free again once the night is over.
        EXPECT_FALSE(table[Doctor].IsGetHostage);
    }
}

TEST(Night, OfTwoGuardsOnlyTheFirstIsWoken) {
    Table table(TownWith({Guard, AdvancedGuard}));
    table.StartNextNight();
    // The second guard receives a single message, equal to one made from the code alone, so it
    // carries nothing addressed to him in particular.
    EXPECT_THAT(table.Received(AdvancedGuard, Code::WakeUpGuard), ElementsAre(table.Ctx().Out.Make(Code::WakeUpGuard)));
}

TEST(Night, FinalCardsLastThroughTheNextDayOnly) {
    Table table(TownWith({}));
    table.Game().IsSilentedByFinalCart = Ali;
    table.Game().IsShieldedByFinalCart = Sara;
    table.PlayNight({});
    // The cards were set before the night, and their effects show once it has ended. The second
    // night must clear them, since no new card was drawn.
    EXPECT_TRUE(table[Ali].IsSilented && table[Sara].IamTargetOfLawyer);
    table.PlayNight({});
    EXPECT_FALSE(table[Ali].IsSilented || table[Sara].IamTargetOfLawyer);
}

TEST(Night, InsomniaSkipsIt) {
    Table table(TownWith({}));
    table.Game().InSomnia = true;
    table.StartNextNight();
    // The shot is sent although the night is skipped. Six seconds later it is day 2, and the shot
    // must have had no effect.
    table.Send(Shoot(Ali));
    table.Loop.Advance(6s);
    EXPECT_EQ(table.Game().CurrentDay, 2);
    EXPECT_THAT(table.Dead(), IsEmpty());
}

TEST(Herbalist, PoisonKillsWithoutAnAntidoteAndOldVotesDoNotSave) {
    for (const bool givesAntidote : {true, false}) {
        Table table(TownWith({Herbalist}));
        table.PlayNight({{Herbalist, Code::HerbalistTarget, {Ali}}});
        // Leftover votes from the day. If the vote on the antidote counted them, they would save
        // Ali in the run where nobody gives it.
        table[Ali].VotCount = 9;
        table.StartNextNight();
        table.AdvanceTo(Times::WaitingForHerbalistDecision);
        // With the Herbalist dead there is no one left to give the antidote himself, so the poison
        // from the previous night must kill.
        givesAntidote ? table.Send(Herbalist, Code::HerbalistTargetSave) : table[Herbalist].Kill();
        table.AdvanceTo(Times::Night);

        EXPECT_EQ(table[Ali].IsAlive(), givesAntidote);
        // The poisoning was on night 2, and the decision step before the next night must not count
        // as a night of its own.
        EXPECT_EQ(table.Game().CurrentNight, 3);
    }
}

TEST(Herbalist, TheWizardCanBePoisonedOnceTheGodfatherIsDead) {
    Table table(TownWith({Herbalist, Wizard}));
    table.PlayNight({{Herbalist, Code::HerbalistTarget, {Wizard}}});
    // The first attempt fails because the Godfather is alive. The same deed is repeated after his
    // death, so that is the only thing that has changed.
    EXPECT_FALSE(table[Wizard].ITargetOfHerbalist);
    table[Godfather].Kill();
    table.PlayNight({{Herbalist, Code::HerbalistTarget, {Wizard}}});
    EXPECT_TRUE(table[Wizard].ITargetOfHerbalist);
}

TEST(WakeUps, TheGuidesPickAsksOnceAndInHisWindow) {
    Table table(TownWith({Guide, Nato}));
    table.OpenNight();
    table.Send(Guide, Code::GuideTarget, {Ali});
    // Too early, as Ali has not been called yet. Were it answered, he would get a
    // PlayerQueryisNotMafia about Sara, which is checked for below.
    table.Send(Ali, Code::TargetOfGuideTarget, {Sara});
    table.AdvanceToCall(Ali, Code::WakeUpGuideTarget);
    // Three questions inside the window: Sara is not the Guide's pick, Ali's first one is
    // answered, and his second one finds the right already used.
    for (const char* asker : {Sara, Ali, Ali}) table.Send(asker, Code::TargetOfGuideTarget, {Nato});

    EXPECT_EQ(table.Received(Ali, Code::PlayerQueryIsMafia).size(), 1u);
    EXPECT_THAT(table.Received(Ali, Code::PlayerQueryisNotMafia), IsEmpty());
    EXPECT_THAT(table.Received(Sara, Code::PlayerQueryIsMafia), IsEmpty());
}

TEST(WakeUps, TheSoldiersGunFiresOnceAndNotAfterItsWindow) {
    for (const bool isLate : {false, true}) {
        Table table(TownWith({Solider, Nato, Impostor}));
        table.OpenNight();
        table.Send(Solider, Code::SoliderTarget, {Ali});
        table.AdvanceToCall(Ali, Code::WakeupSoliderTarget);
        // Sixteen seconds are enough for the window to close, so neither shot counts in this run.
        if (isLate) table.Loop.Advance(16s);
        // Two shots in a row: only the first may fire, so Nato dies and the Impostor lives.
        for (const Rolls target : {Nato, Impostor}) table.Send(Ali, Code::SoliderTargetFeedback, {target});
        table.FinishNight();
        // The dead are compared after one more night without deeds, so a shot that took effect
        // late or fired a second time would be noticed.
        table.PlayNight({});
        EXPECT_EQ(table.Dead(), isLate ? UserIds{} : table.Ids({Nato}));
    }
}

TEST(WakeUps, ThePsychologistsExecutorMayKillHisVictimOnly) {
    Table table(TownWith({AdvancedPsychologist}));
    table.OpenNight();
    // The order matters: the first name is the executor, the second his victim.
    table.Send(AdvancedPsychologist, Code::AdvancedPsychologistTarget, {Ali, Sara});
    table.AdvanceToCall(Ali, Code::WakeupAdvancedPsychologistTarget);
    EXPECT_THAT(table.Received(Ali, Code::WakeupAdvancedPsychologistTarget).at(0).Target, ElementsAre(Ali, Sara));
    // Sara is sent the same code but without names, so she cannot learn from it that she is the
    // victim.
    EXPECT_THAT(table.Received(Sara, Code::WakeupAdvancedPsychologistTarget).at(0).Target, IsEmpty());

    // The Godfather is not the chosen victim, so this is ignored, and it does not use up Ali's
    // chance: the next message still kills Sara.
    table.Send(Ali, Code::AdvancedPsychologistReback, {Godfather});
    table.Send(Ali, Code::AdvancedPsychologistReback, {Sara});
    table.FinishNight();
    EXPECT_THAT(table.Dead(), ElementsAre(Sara));
}

TEST(WakeUps, TheAdvancedCommanderCallsAShotOff) {
    Table table(TownWith({AdvancedCommander, AdvancedSniper}));
    table.OpenNight();
    table.Send(AdvancedSniper, Code::AdvancedsniperShot, {Ali});
    // The commander is called only after the shot has been sent, so he must be able to cancel a
    // deed already held. He names the one shot at, not the shooter.
    table.AdvanceToCall(AdvancedCommander, Code::WakeUpAdvancedCommander);
    table.Send(AdvancedCommander, Code::AdvancedCommanderTarget, {Ali});
    table.FinishNight();
    EXPECT_THAT(table.Dead(), IsEmpty());
}

TEST(Handshake, DecidesTheGameOfTheLastThree) {
    // Offers are pairs of who holds out a hand and to whom. Restarts is how often the room is told
    // to begin again.
    struct Finale {
        std::vector<std::pair<const char*, const char*>> Offers;
        bool CityWins;
        std::size_t Restarts;
    };
    // The city wins when p1 and p2 choose each other and so leave p0 out. It loses when p0 is in
    // the matching pair, and also when three offers go round in a circle and no two match. In the
    // last case p0 never offers: the round is restarted three times, and then the matching pair
    // decides.
    const std::vector<Finale> finales{
        {{{"p0", "p1"}, {"p1", "p2"}, {"p2", "p1"}}, true, 0},
        {{{"p0", "p1"}, {"p1", "p0"}, {"p2", "p1"}}, false, 0},
        {{{"p0", "p1"}, {"p1", "p2"}, {"p2", "p0"}}, false, 0},
        {{{"p1", "p2"}, {"p2", "p1"}}, true, 3},
    };
    for (const Finale& finale : finales) {
        Table table(TownWith({}, 4));
        // Four players less the one shot here leave the three that the handshake needs.
        table.PlayNight({Shoot("p3")});
        table.AdvanceTo(Times::ShakeHands);
        for (const auto& [from, to] : finale.Offers) table.Send(from, Code::ShakeHands, {to});
        // The offers are sent once and time does the rest, which covers the restarts as well as
        // the immediate decisions.
        table.AdvanceUntil([&] { return table.Ctx().IsOver(); });

        EXPECT_EQ(table.View("watcher").IsCitizenWin, finale.CityWins);
        EXPECT_EQ(table.View("watcher").IsMafiaWin, !finale.CityWins);
        EXPECT_EQ(table.Received("watcher", Code::ResetShakeHand).size(), finale.Restarts);
    }
}

}  // namespace
}  // namespace pelmix::mafia
