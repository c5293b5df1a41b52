// The days and nights of IW as steps of the rules: the speeches with their shots, challenges and private rooms, the
// first night's marks, the Raienhart's guess and the vote, the inquiries and the final question. Each step changes the
// game, shows it on the stage and asks for the next; the server keeps the time and sends.
#pragma once

#include <cstddef>
#include <string>

#include "games/kit/server/phase_stage.h"
#include "games/roles/iw/rules.h"

namespace pelmix::iw {

enum class Step {
    EmojisOpen,
    SpeechOver,
    Mark,
    DayBreaks,
    FirstDay,
    RaienhartTurn,
    VoteOpens,
    VoteCloses,
    Verdict,
    Inquiry,
    InquiryRead,
    FinalAgain,
    FinalOver,
    ShotTimeUp,
    ShotLands,
    WillOver,
    DoctorWait,
    DoctorDone,
    DayGoesOn,
    GuestTimeUp,
    RoomShown,
    RoomClosed,
};

// The game, and what its steps wait on beside it.
struct Table {
    IW_Game Game;
    Waits Waits;
    Duration Speech{};         // The running speech's time.
    std::size_t NextMark = 0;  // Of the first night's marks.
    int DoctorSeconds = 0;     // That the Doctor has had to answer.
};

using Stage = PhaseStage<Step>;

// The game dealt to the gamers; nothing for other than ten.
std::optional<Table> DealTable(const std::string& roomId, const std::vector<std::string>& gamers, Random& chance);
// The first speech, once the deal is shown.
void Opening(Table& table, Stage& stage);
void RunStep(Table& table, Step step, Stage& stage, Random& chance);
// A move that `Judge` takes; false where its sender alone is sent his view again.
bool Take(Table& table, const std::string& sender, const IW_Move& move, Stage& stage);
// A player walks out: he dies, and a decided game ends at once; the others see it in the next update.
void Walkout(Table& table, const std::string& player, Stage& stage);

}  // namespace pelmix::iw
