/*
 * Runs a game as a chain of timed steps. A step changes the game, shows it and asks the stage for
 * the next Step, which comes back through RunStep; Take lets players' moves change the game or cut
 * the running phase short. Speeches, shots and private rooms lead back to NobatChanger, which
 * picks what comes next. When Show returns false, no further step is scheduled. Flags such as
 * GoDay and GoNight are raised for one Show and lowered right after it.
 */
#include "games/roles/iw/phases.h"

#include <algorithm>
#include <utility>

namespace pelmix::iw {
namespace {

// ShowMarks runs once for each mark, so five marks take 1.5 seconds before its closing ten-second
// wait begins.
constexpr Duration MarkSpacing = 300ms;

// KIASWhithOutKhalaban puts the final question to a vote of the living; the other two leave it to
// a single answer. While one of them is set, NobatChanger starts no more speeches.
bool AnyKIAS(const IW_Game& game) {
    return game.KIASWhithKhalaban || game.KIASWhithOutKhalaban || game.KIASWhithMoshtari;
}

// Every timed step is one phase: starting one ends the one that ran.
void NewPhase(Table& table, Stage& stage) {
    stage.Stop();
    // Clearing the waits withdraws what Judge was told to expect, so a phase must set its own
    // waits after this call, as StartSpeech does.
    table.Waits = {};
    // A speech can be cut short by a move, in which case SpeechOver never comes to close the
    // emojis.
    table.Game.CanGetEmojis = false;
}

void NobatChanger(Table& table, Stage& stage);
void StartKIASPhase(Table& table, Stage& stage);

// ---- Days

void StartSpeech(Table& table, Stage& stage, Duration time) {
    // A speech is two timers in a row: EmojiDelay, then the time given here. The time is kept in
    // the table because the EmojisOpen step carries no arguments, so a challenge lasts EmojiDelay
    // plus ChallengeTime.
    NewPhase(table, stage);
    table.Waits.InSpeech = true;
    table.Speech = time;
    stage.After(EmojiDelay, Step::EmojisOpen);
}

void StartFirstNight(Table& table, Stage& stage) {
    NewPhase(table, stage);
    table.NextMark = 0;
    stage.After(5s, Step::Mark);
}

void StartNightPhase(Table& table, Stage& stage) {
    NewPhase(table, stage);
    stage.After(6s, Step::RaienhartTurn);
}

void StartEstelamPhase(Table& table, Stage& stage) {
    NewPhase(table, stage);
    stage.After(3s, Step::Inquiry);
}

// Decides in a fixed order: a finished game stops, a final question goes before any speech, a
// pending challenge before the next speaker, and the day ends when the turn is back at
// TalkStarter.
void NobatChanger(Table& table, Stage& stage) {
    IW_Game& game = table.Game;
    if (game.EndGame) return;
    if (AnyKIAS(game)) return StartKIASPhase(table, stage);
    // The challenge is cleared as it is read, so it is served once, and one given to a player who
    // has since died is dropped. Nobat is left alone, so the round later goes on from the same
    // place.
    if (const int challenged = std::exchange(game.ChallengeManID, 0)) {
        if (const PlayerIW* player = PlayerByNumber(game, challenged); player && !player->IsDead) {
            game.InChallenge = true;
            SetTalkerInfo(game, player->UserID);
            game.NewTime = true;
            if (!stage.Show()) return;
            return StartSpeech(table, stage, ChallengeTime);
        }
    }
    game.Nobat = NextSpeaker(game);
    if (game.Nobat != game.TalkStarter) {
        SetTalkerInfo(game, game.Nobat);
        game.NewTime = true;
        if (!stage.Show()) return;
        return StartSpeech(table, stage, TalkTime);
    }
    // The day has come round.
    NewPhase(table, stage);
    game.Nobat.clear();
    SetTalkerInfo(game, "");
    game.NewTime = true;
    // Days are odd and nights even. Day 3 leaves State at 4 for the night, and the inquiry raises
    // it to 5. Day 1 leads to 2, and FirstDay sets 3.
    const int day = game.State++;
    // The first day is exempt, because the first night with its marks has to follow it.
    if (day != 1 && game.UsedWeaponCount != 0) {
        // A day with a shot has no night.
        ResetInfoForNewSet(game);
        game.NewTime = false;
        // The table is shown the old day once more, since no night comes. State then takes the
        // night's number after all, so that the step in Step::Inquiry lands on the next day: 3 is
        // shown, 4 is set, 5 follows.
        game.State = day;
        if (!stage.Show()) return;
        game.State = day + 1;
        return StartEstelamPhase(table, stage);
    }
    game.GoNight = true;
    if (!stage.Show()) return;
    game.GoNight = false;
    if (day == 1) return StartFirstNight(table, stage);
    StartNightPhase(table, stage);
}

// ---- Nights

void ShowMarks(Table& table, Stage& stage) {
    IW_Game& game = table.Game;
    // The list is made afresh on each call and NextMark is the place in it, so FirstNightMarks has
    // to give the same order throughout the night.
    if (const std::vector<Mark> marks = FirstNightMarks(game); table.NextMark < marks.size()) {
        const auto& [marked, viewers] = marks[table.NextMark++];
        // Player numbers start at 1 and the vector at 0, so number 4 is Players[3].
        game.Emoji = {.UserID = game.Players[marked - 1].UserID, .EmojiID = 1, .ID = marked};
        game.NewTime = false;
        stage.ShowOnly(viewers);
        // Emptied at once, or the next Show would carry the mark to players who are not among its
        // viewers.
        game.Emoji = {};
        return stage.After(MarkSpacing, Step::Mark);
    }
    stage.After(10s, Step::DayBreaks);
}

void StartVote(Table& table, Stage& stage) {
    IW_Game& game = table.Game;
    game.RaienhartEnded = false;
    game.Voting = true;
    // Ends the Raienhart's time as well: the vote opens when that time runs out, or directly when
    // he has no turn.
    game.RaienhartNobat = false;
    game.NewTime = true;
    if (!stage.Show()) return;
    game.NewTime = false;
    stage.After(VotingTime + 3s, Step::VoteCloses);
}

// ---- The final question

void StartKIASPhase(Table& table, Stage& stage) {
    // The question has two rounds of KIASTime plus two seconds, closed by FinalAgain and
    // FinalOver. A single answerer can end the game within either, through SetKIASAnserws.
    NewPhase(table, stage);
    IW_Game& game = table.Game;
    game.ReportedPlayers.clear();
    game.Nobat.clear();
    game.KIAS = true;
    game.NewTime = true;
    for (PlayerIW& player : game.Players) {
        player.Votes.clear();
        player.CanSpeak = !player.IsDead;
        player.CanListen = true;
    }
    if (!stage.Show()) return;
    stage.After(KIASTime + 2s, Step::FinalAgain);
}

void FinalAgain(Table& table, Stage& stage) {
    IW_Game& game = table.Game;
    if (game.KIASWhithOutKhalaban) {
        // A count of 0 names nobody and leaves the question to the second round.
        if (const int named = KIASFirstCount(game)) DecideBy(game, named);
    }
    if (game.EndGame) return stage.Finish();
    // First-round votes are wiped so that the second count sees only what was sent after this
    // point.
    for (PlayerIW& player : game.Players) player.KIASVoteTargetID = 0;
    game.KIASAgine = true;
    game.NewTime = true;
    if (!stage.Show()) return;
    game.KIASAgine = false;
    game.NewTime = false;
    stage.After(KIASTime + 2s, Step::FinalOver);
}

void FinalOver(Table& table, Stage& stage) {
    IW_Game& game = table.Game;
    int named = game.KIASWhithOutKhalaban ? KIASSecondCount(game) : 0;
    // The server answers for an answerer who said nothing; a vote with no majority falls to the first living.
    if (named == 0 && (game.KIASWhithKhalaban || game.KIASWhithMoshtari)) named = KIASDefaultAnswer(game);
    if (named == 0) {
        // Looks for the first player whose IsDead is false. If nobody lives, named stays 0.
        const auto first = std::ranges::find(game.Players, false, &PlayerIW::IsDead);
        named = first == game.Players.end() ? 0 : first->ID;
    }
    if (!game.EndGame) DecideBy(game, named);
    stage.Finish();
}

// ---- Shots

void ShotLands(Table& table, Stage& stage) {
    // A wounded target is settled at once, with no will and no Doctor. Any other target has
    // Emergency raised, speaks his will and then waits for the Doctor, unless the Khalaban's check
    // has ended the game.
    IW_Game& game = table.Game;
    PlayerIW* target = PlayerByNumber(game, game.ShooterTargetID);
    // A shot that was called off goes on to the next speaker.
    if (!target) return NobatChanger(table, stage);
    if (target->Wounded) {
        ResolveSecondShot(game);
        game.NewTime = true;
        if (game.EndGame) return stage.Finish();
        return NobatChanger(table, stage);
    }
    if (Is(*target, "Khalaban")) {
        CheckForHeadShootKhalaban(game);
        if (game.EndGame) return stage.Finish();
    }
    game.Emergency = true;
    game.NewTime = true;
    SetTalkerInfo(game, target->UserID);
    if (!stage.Show()) return;
    stage.After(WillTime + 3500ms, Step::WillOver);
}

// Counts single seconds instead of setting one long timer, so that an answer which clears
// Emergency shortens the wait. If DoctorTime were 10 seconds, silence would take 11; an answer at
// 2.4 is noticed at 3 and the shot resolved at 4.
void WaitForDoctor(Table& table, Stage& stage) {
    if (table.DoctorSeconds < DoctorTime / 1s && table.Game.Emergency) {
        ++table.DoctorSeconds;
        return stage.After(1s, Step::DoctorWait);
    }
    stage.After(1s, Step::DoctorDone);
}

void WillOver(Table& table, Stage& stage) {
    IW_Game& game = table.Game;
    SetTalkerInfo(game, "");
    game.NewTime = false;
    game.DoctorSaveRequest = true;
    if (!stage.Show()) return;
    game.DoctorSaveRequest = false;
    table.Waits.DoctorAsked = true;
    // Without the reset a second shot would inherit the seconds already counted for the first.
    table.DoctorSeconds = 0;
    WaitForDoctor(table, stage);
}

void DoctorDone(Table& table, Stage& stage) {
    IW_Game& game = table.Game;
    // The Doctor's time closes before the shot is resolved, so no answer is awaited for a shot
    // that is already decided.
    table.Waits.DoctorAsked = false;
    ResolveShot(game);
    if (game.EndGame) return stage.Finish();
    game.GoDay = true;
    game.NewTime = false;
    if (!stage.Show()) return;
    game.GoDay = false;
    stage.After(2500ms, Step::DayGoesOn);
}

// ---- Private rooms

void CloseRoom(Table& table, Stage& stage) {
    // Both the room's timer and an EndRoom move come here. After an early end this call stops the
    // timer, which would otherwise close a room that is already gone.
    NewPhase(table, stage);
    IW_Game& game = table.Game;
    // Host and guest must be noted before Room0900 is emptied, as their numbers are kept nowhere
    // else.
    game.ReportedPlayers.push_back(game.Room0900.HostID);
    game.ReportedPlayers.push_back(game.Room0900.GuestID);
    game.Room0900 = {};
    game.PrivateRoom = false;
    NobatChanger(table, stage);
}

void RoomShown(Table& table, Stage& stage) {
    IW_Game& game = table.Game;
    // Filled already if the guest chose a side in the room's first seven seconds.
    if (game.Room0900.GuestSide.empty()) {
        const PlayerIW* guest = PlayerByNumber(game, game.Room0900.GuestID);
        // The Kesler shows himself as W.
        game.Room0900.GuestSide = Is(*guest, "Kesler") ? std::string("W") : guest->Side.Str();
    }
    game.NewTime = false;
    if (!stage.Show()) return;
    // Seven seconds have passed since the room opened, so it lasts Room911Time in all.
    stage.After(Room911Time - 7s, Step::RoomClosed);
}

// ---- Moves

void PrivateRoomAction(Table& table, const IW_Move& move, Stage& stage) {
    // Comes in two moves. Target 0 ends the speech and opens the choice of a guest; a second move
    // with a number opens the room. HostID is set by the first and still stands at the second.
    IW_Game& game = table.Game;
    NewPhase(table, stage);
    if (move.TargetID == 0) {
        SetTalkerInfo(game, "");
        game.WaitForSetRoomTarget = true;
        game.Room0900.HostID = move.ID;
        game.NewTime = true;
        if (!stage.Show()) return;
        // Half a second more than the tables show, so that none ends before the server acts.
        return stage.After(GuestChoiceTime + 500ms, Step::GuestTimeUp);
    }
    game.WaitForSetRoomTarget = false;
    game.Room0900.GuestID = move.TargetID;
    // The room is paid for when the guest is named, so a host who lets the time run out keeps his
    // Pelak911.
    --PlayerByNumber(game, move.ID)->Pelak911;
    ++game.UsedPelak911Count;
    ++game.TotalRoomsUsed;
    game.NewTime = true;
    game.PrivateRoom = true;
    for (PlayerIW& player : game.Players) {
        const bool inside = player.ID == move.ID || player.ID == move.TargetID;
        // Everybody outside is made both mute and deaf, so the talk stays between the two.
        player.CanSpeak = player.CanListen = inside;
    }
    if (!stage.Show()) return;
    stage.After(7s, Step::RoomShown);
}

void Shoot(Table& table, const IW_Move& move, Stage& stage) {
    // Two moves, as with a private room: target 0 opens the choice, a number fires. The bullet
    // goes with the second, so a choice that times out costs none.
    IW_Game& game = table.Game;
    NewPhase(table, stage);
    if (move.TargetID == 0) {
        SetTalkerInfo(game, "");
        game.WaitForShooting = true;
        game.ShooterID = move.ID;
        game.NewTime = true;
        if (!stage.Show()) return;
        return stage.After(ShootTime + 500ms, Step::ShotTimeUp);
    }
    game.WaitForShooting = false;
    game.ShooterTargetID = move.TargetID;
    --PlayerByNumber(game, move.ID)->Bullets;
    game.NewTime = true;
    // This count is what makes NobatChanger skip the coming night.
    ++game.UsedWeaponCount;
    if (!stage.Show()) return;
    stage.After(3s, Step::ShotLands);
}

// The two in the private room.
std::vector<std::string> RoomMembers(const IW_Game& game) {
    // Both numbers must be set: a 0 would index before the start of the vector.
    return {game.Players[game.Room0900.HostID - 1].UserID, game.Players[game.Room0900.GuestID - 1].UserID};
}

void ReportExchange(Table& table, Stage& stage) {
    IW_Game& game = table.Game;
    const std::vector<std::string> members = RoomMembers(game);
    const Exchange result = ExchengeWeapon(game);
    // Both flags stay false when the exchange succeeds. They are shown to the two in the room
    // alone and lowered afterwards, so the table's next Show does not carry them.
    game.Room0900.CanNotExchanged = result == Exchange::Refused;
    game.Room0900.NotWeapon = result == Exchange::NoWeapon;
    game.NewTime = false;
    if (!stage.Show(members)) return;
    game.Room0900.CanNotExchanged = game.Room0900.NotWeapon = false;
}

void ExchengeWeaponStart(Table& table, const IW_Move& move, Stage& stage) {
    // The request must come before the gift. If player 3 sends 1 and player 7 then sends 2, 7
    // gives to 3 and the result is reported. If 7 sends his 2 first, it is forgotten and he has to
    // send it again.
    PrivateRoomInfo& room = table.Game.Room0900;
    switch (move.TargetID) {
        case 1: room.ReceiverWeaponID = move.ID; break;
        case 2:
            room.GiverWeaponID = move.ID;
            if (room.ReceiverWeaponID != 0) return ReportExchange(table, stage);
            // A gift that nobody has asked for is dropped.
            room.GiverWeaponID = 0;
            break;
        default: room.GiverWeaponID = room.ReceiverWeaponID = 0; break;
    }
    table.Game.NewTime = false;
    stage.Show(RoomMembers(table.Game));
}

void SetKIASAnserws(IW_Game& game, const IW_Move& move, Stage& stage) {
    // A single answerer's first word is final and ends the game. In a vote the choice is only
    // stored, a later one replaces it, and the counting waits for the end of the round.
    if (game.KIASWhithKhalaban || game.KIASWhithMoshtari) {
        DecideBy(game, move.TargetID);
        return stage.Finish();
    }
    PlayerByNumber(game, move.ID)->KIASVoteTargetID = move.TargetID;
    game.NewTime = false;
    stage.Show();
}

}  // namespace

// Passes on Deal's refusal as nullopt; otherwise the waits and counters start at their defaults.
std::optional<Table> DealTable(const std::string& roomId, const std::vector<std::string>& gamers, Random& chance) {
    std::optional<IW_Game> game = Deal(roomId, gamers, chance);
    if (!game) return std::nullopt;
    return Table{.Game = std::move(*game)};
}

void Opening(Table& table, Stage& stage) {
    if (!stage.Show()) return;
    StartSpeech(table, stage, TalkTime);
}

void RunStep(Table& table, Step step, Stage& stage, Random& chance) {
    IW_Game& game = table.Game;
    switch (step) {
        case Step::EmojisOpen: game.CanGetEmojis = true; return stage.After(table.Speech, Step::SpeechOver);
        case Step::SpeechOver:
            table.Waits.InSpeech = false;
            game.CanGetEmojis = false;
            // Must be lowered before NobatChanger runs, which only ever raises it; otherwise the
            // next ordinary speech would pass for a challenge.
            game.InChallenge = false;
            return NobatChanger(table, stage);
        case Step::Mark: return ShowMarks(table, stage);
        case Step::DayBreaks:
            game.NewTime = false;
            game.GoDay = true;
            if (!stage.Show()) return;
            game.GoDay = false;
            return stage.After(3s, Step::FirstDay);
        case Step::FirstDay:
            game.NewTime = true;
            game.State = 3;
            SetTalkerAlgoritm(game);
            game.Nobat = game.TalkStarter;
            SetTalkerInfo(game, game.Nobat);
            if (!stage.Show()) return;
            return StartSpeech(table, stage, TalkTime);
        case Step::RaienhartTurn: {
            const PlayerIW* raienhart = LivingByName(game, "Raienhart");
            // With no guess to wait for, the vote opens at once. LivingByName finds no Raienhart
            // when he is dead.
            if (game.Raienhartedissucssful || !raienhart || raienhart->Abilities <= 0) return StartVote(table, stage);
            game.NewTime = true;
            game.RaienhartNobat = true;
            if (!stage.Show()) return;
            return stage.After(RaienhartTime, Step::VoteOpens);
        }
        case Step::VoteOpens: return StartVote(table, stage);
        case Step::VoteCloses:
            game.Voting = false;
            if (!stage.Show()) return;
            return stage.After(2s, Step::Verdict);
        case Step::Verdict:
            NightVerdict(game);
            if (game.EndGame) return stage.Finish();
            ResetInfoForNewSet(game);
            game.GoDay = true;
            if (!stage.Show()) return;
            game.GoDay = false;
            return StartEstelamPhase(table, stage);
        // Reached after a night's verdict and also after a day with a shot, so both lead to the
        // new day here.
        case Step::Inquiry: {
            const std::optional<InquiryInfo> inquiry = NextInquiry(game, chance);
            if (inquiry) {
                game.Inquiries.push_back(*inquiry);
                game.NewInquiry = true;
            }
            game.NewTime = true;
            SetTalkerAlgoritm(game);
            game.Nobat = game.TalkStarter;
            SetTalkerInfo(game, game.Nobat);
            ++game.State;
            // A final question takes the place of the day's first speech, and StartKIASPhase does
            // the showing.
            if (AnyKIAS(game)) return StartKIASPhase(table, stage);
            if (!stage.Show()) return;
            // NewInquiry stays up for the ten seconds of reading and is lowered by InquiryRead.
            // Without an inquiry the speech starts straight away.
            game.NewTime = false;
            if (!inquiry) return StartSpeech(table, stage, TalkTime);
            return stage.After(10s, Step::InquiryRead);
        }
        case Step::InquiryRead: game.NewInquiry = false; return StartSpeech(table, stage, TalkTime);
        case Step::FinalAgain: return FinalAgain(table, stage);
        case Step::FinalOver: return FinalOver(table, stage);
        // The speech was stopped when the choice opened and is not resumed: the turn passes on.
        // GuestTimeUp does the same for a room.
        case Step::ShotTimeUp:
            game.WaitForShooting = false;
            game.ShooterID = 0;
            return NobatChanger(table, stage);
        case Step::ShotLands: return ShotLands(table, stage);
        case Step::WillOver: return WillOver(table, stage);
        case Step::DoctorWait: return WaitForDoctor(table, stage);
        case Step::DoctorDone: return DoctorDone(table, stage);
        case Step::DayGoesOn: return NobatChanger(table, stage);
        case Step::GuestTimeUp:
            game.WaitForSetRoomTarget = false;
            game.Room0900 = {};
            return NobatChanger(table, stage);
        case Step::RoomShown: return RoomShown(table, stage);
        case Step::RoomClosed: return CloseRoom(table, stage);
    }
}

// Returns false for Verdict::Resend alone; an ignored move gives true, just like one that was
// taken.
bool Take(Table& table, const std::string& sender, const IW_Move& move, Stage& stage) {
    IW_Game& game = table.Game;
    switch (Judge(game, move, sender, table.Waits)) {
        case Verdict::Ignore: return true;
        case Verdict::Resend: return false;
        case Verdict::Take: break;
    }
    // The pointers here and in the cases below are used unchecked, so Judge must let through only
    // seated senders and, where a case looks up its target, numbers that exist.
    PlayerIW& player = *PlayerByUser(game, sender);
    using enum PlayerMoveType;
    switch (move.Type) {
        case Room911: PrivateRoomAction(table, move, stage); break;
        // The using enum brings in an enumerator called Shoot that hides the function, so the call
        // needs its namespace.
        case Shoot: iw::Shoot(table, move, stage); break;
        case GiveChallenge:
            PlayerByNumber(game, move.TargetID)->CanChallenge = false;
            // Only noted here. The challenged player gets his time when the current speech ends
            // and NobatChanger runs.
            game.ChallengeManID = move.TargetID;
            game.NewTime = false;
            stage.Show();
            break;
        case Raienhart: RaienhartGuess(game, player, move.TargetID, move.RaienhartRole); break;
        case Emoji:
            game.Emoji = {.UserID = move.UserID, .EmojiID = move.EmojiID, .ID = move.ID};
            game.NewTime = false;
            if (stage.Show()) game.Emoji = {};
            break;
        case GuessDoctor: {
            const PlayerIW* named = PlayerByNumber(game, move.TargetID);
            game.DoctorSaved = Is(*named, "Doctor") && named->Abilities >= 1;
            break;
        }
        case DoctorSave:
            // A right guess by the shot player stands whatever the Doctor says: after it, an
            // answer of 1 still leaves DoctorSaved true.
            game.DoctorSaved = game.DoctorSaved || move.TargetID == 2;
            // WaitForDoctor sees this at its next second and stops counting.
            game.Emergency = false;
            break;
        case ExchengeWeapon: ExchengeWeaponStart(table, move, stage); break;
        // Shows nothing by itself; the side appears with the next Show of the room.
        case Side: game.Room0900.GuestSide = move.TargetID == 1 ? "W" : move.TargetID == 2 ? "B" : "M"; break;
        case Voting: {
            // The same vote sent twice cancels itself, and a player may hold several. From {4}, a
            // vote for 6 gives {4, 6}, and another for 4 leaves {6}. Only the sender is shown the
            // change.
            std::vector<int>& votes = player.Votes;
            if (const auto found = std::ranges::find(votes, move.TargetID); found != votes.end())
                votes.erase(found);
            else
                votes.push_back(move.TargetID);
            game.NewTime = false;
            stage.Show({sender});
            break;
        }
        case KIAS: SetKIASAnserws(game, move, stage); break;
        case EndTalk:
            // Stops the speech's timers first, so that SpeechOver does not arrive later and pass
            // the turn a second time.
            NewPhase(table, stage);
            game.InChallenge = false;
            NobatChanger(table, stage);
            break;
        case EndRoom:
            game.NewTime = false;
            CloseRoom(table, stage);
            break;
    }
    return true;
}

void Walkout(Table& table, const std::string& player, Stage& stage) {
    Leave(table.Game, player);
    // If the game goes on without him, the running step keeps its timer and nothing is shown here.
    if (table.Game.EndGame) stage.Finish();
}

}  // namespace pelmix::iw
