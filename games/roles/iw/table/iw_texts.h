// What the IW table writes: the titles of the phases, the names of sides and roles, the inquiry browser's captions,
// the role helps and the emoji pad. Plain functions of the state, so that the table only picks among them.
#pragma once

#include <string>
#include <vector>

#include "games/roles/iw/records.h"

namespace pelmix::iw {

// The title for a state; `previous` stays where no rule gives one (odd states past the fifteenth day).
std::string Title(const IW_Game& game, const std::string& previous);

// The length of the countdown that a state asks for, in whole seconds.
int CountdownSeconds(const IW_Game& game);

// A shown side as an inquiry writes it; nothing for an unknown one.
std::string MainSide(const std::string& side);

// What the private room's panel shows of the side the guest shows: its text and colour ("green", "red" or
// "black"); empty for a side that leaves the panel as it was.
struct ShownSide {
    std::string Text;
    std::string Colour;
};
ShownSide RoomSide(const std::string& side, bool guestIsMoshtari);

// "استعلام اول" to "استعلام ششم"; `previous` from the seventh on.
std::string InquiryCaption(int index, const std::string& previous);

// The eight role helps, in the order of their pages.
struct RoleHelp {
    const char* Role;
    const char* Name;
    const char* Text;
};
const std::vector<RoleHelp>& RoleHelps();
// The page of a role, or -1 for a name without one.
int RoleHelpPage(const std::string& role);
// A role's Persian name; empty for no role.
std::string RoleName(const std::string& role);

// The emojis by number: 1 is the mark of the first night, the pad holds 2 to `EmojiPadSize`.
const std::vector<std::string>& EmojiFaces();

// What the Raienhart may guess, in the order of his panel's buttons, and what each button says.
struct Guess {
    const char* Role;
    const char* Label;
};
const std::vector<Guess>& RaienhartGuesses();

}  // namespace pelmix::iw
