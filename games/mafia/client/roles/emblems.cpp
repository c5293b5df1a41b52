// An emblem is a bust of parts from parts.svg on a disc in the colour of its side, with a prop in a small badge.
#include <fmt/core.h>

#include <QColor>
#include <QFile>
#include <vector>

#include "games/mafia/client/roles/catalogue.h"
#include "games/mafia/client/roles/look_up.h"
#include "platform/text/strings.h"
#include "platform/ui/inline_svg.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/ui_functions.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;

// The recipe for one emblem, in names alone. Colours come from Tints, and parts are looked up in
// the text of parts.svg when the emblem is drawn.
struct Look {
    // The tint of the shoulders, which belong to the frame and lie behind all the parts.
    std::string_view Cloth;
    std::string_view Parts;  // from back to front, each with its tint after a colon
    std::string_view Prop;   // a part, or else an icon of the font
};

// A new role needs a row here or in SharedLooks. The order within the parts is the order of
// painting: the Doctor's "surgical:sky" follows "head" because the mask has to cover the face.
// Part names must differ from the names of tints, since an untinted part's own name is looked up
// as a tint.
constexpr std::pair<Rolls, Look> Looks[] = {
    {None, {"slate", "shade:white", "help"}},
    {OrdinaryCitizen, {"blue", "shirt head smile hair:brown", "home"}},
    {Doctor, {"white", "shirt head surgical:sky hair:black mirror", "stethoscope"}},
    {Sniper, {"olive", "uniform head stern cap:olive", "crosshairs-gps"}},
    {Mayor, {"navy", "tie:gold head moustache:grey tophat:navy", "city"}},
    {Detective, {"tan", "tie:black head stern fedora:brown", "magnify"}},
    {Bulletproof, {"slate", "plate head stern spikes:black", "heart-pulse"}},
    {Psychiatrist, {"white", "tie:sky head beard:grey glasses", "volume-off"}},
    {Invulnerable, {"gold", "plate head beard:black helmet:gold", "security"}},
    {Prisoner, {"slate", "uniform head moustache:black peaked:slate", "key-variant"}},
    {Escort, {"navy", "tie:sky head smile peaked:sky", "walk"}},
    {ResearchFellow, {"white", "bow:brown head smile spikes:grey glasses", "microscope"}},
    {Rifleman, {"brown", "kerchief:tan head moustache:brown beanie:brown", "rifle"}},
    {investigator, {"navy", "tie:red head stern hair:grey glasses", "cuffs"}},
    {commando, {"olive", "stripes:black head stern beret:red", "knife"}},
    {Guard, {"blue", "uniform head smile peaked:navy", "flashlight"}},
    {Armored, {"grey", "plate visor:red", "shield"}},
    {Reporter, {"tan", "locks:brown shirt head lips fringe:brown", "microphone-variant"}},
    {Oshen, {"sky", "bow:navy head smile hair:gold shades", "account-multiple-plus"}},
    {General, {"olive", "uniform head moustache:white peaked:olive", "star"}},
    {Bodyguard, {"black", "tie:black head stern shades", "shield-outline"}},
    {Mohafez, {"navy", "plate head stern helmet:blue", "timer-off"}},
    {Spider, {"black", "locks:purple pearls head:pale lips fringe:purple domino:black", "spider"}},
    {Commander, {"tan", "uniform head beard:black beret:olive", "radio-handheld"}},
    {ProfessionalLeon, {"black", "shirt head beard:brown shades beanie:black", "pistol"}},
    {Godfather, {"black", "bow:black head moustache:grey fedora:black", "crown"}},
    {OrdinaryMafia, {"slate", "tie:red head stern shades fedora:slate", "pistol"}},
    {HostageTaker, {"slate", "stripes:black head veil:black beanie:black", "lock"}},
    {Nato, {"black", "tie:gold head smirk hair:black patch", "bullseye"}},
    {Negotiatir, {"navy", "tie:gold head smirk hair:brown", "briefcase"}},
    {Gravenor, {"tan", "tie:black head stern fedora:white", "smoking"}},
    {DoctorLector, {"white", "tie:black head smirk hair:grey mirror", "needle"}},
    {Natasha, {"black", "locks:black pearls head lips fringe:black", "volume-off"}},
    {Impostor, {"purple", "bow:gold head smirk hair:black monocle", "cards-playing-outline"}},
    {Lawyer, {"black", "tie:sky head smirk hair:black glasses", "scale-balance"}},
    {Magician, {"black", "bow:red head moustache:black tophat:black", "auto-fix"}},
    {Bomber, {"orange", "stripes:black head smirk spikes:black", "bomb"}},
    {Terrorist, {"black", "stripes:orange shade:orange band:orange", "fire"}},
    {Shaughter, {"white", "stripes:red head moustache:black", "knife"}},
    {Hero, {"blue", "kerchief:red head smile hair:black domino:navy", "flash"}},
    {angel, {"white", "wings locks:gold pearls head lips fringe:gold halo", "heart"}},
    {Matador, {"gold", "tie:red head stern montera", "flag-variant"}},
    {KanesFellowCitizen, {"grey", "bow:black head moustache:black hair:black", "newspaper"}},
    {Constantine, {"tan", "tie:black head smirk spikes:gold", "backup-restore"}},
    {Yaghi, {"brown", "head veil:black stetson:black", "pistol"}},
    {Mainegozar, {"orange", "uniform head stern helmet:gold", "bomb"}},
    {Hacker, {"slate", "cowl:slate shade:green", "console"}},
    {Guide, {"orange", "kerchief:white head smile cap:orange", "compass"}},
    {CitizianLawer, {"navy", "tie:green head smile hair:brown glasses", "scale-balance"}},
    {MohafezNamaiande, {"navy", "tie:sky head stern hair:black shades", "account-star"}},
    {Blacksmith, {"brown", "plate head beard:orange band:black", "hammer"}},
    {Rosvaghar, {"purple", "shirt head smirk spikes:orange", "bullhorn"}},
    {Solider, {"olive", "uniform head smile helmet:olive", "rifle"}},
    {Killer, {"black", "cowl:black skull", "knife"}},
    {Joker, {"purple", "bow:green head:white clown jester:purple", "cards"}},
    {Zudiak, {"navy", "cowl:navy shade:white", "crosshairs"}},
    {Quellmoor, {"purple", "kerchief:gold head beard:black turban:purple", "eye"}},
    {FreemasonryModerator, {"navy", "bow:gold head beard:white monocle tophat:purple", "math-compass"}},
    {Freemasonry, {"navy", "cowl:blue head stern", "triangle-outline"}},
    {Sherlock, {"brown", "kerchief:navy head smirk deerstalker:brown", "fingerprint"}},
    {JackSparrow, {"brown", "locks:black shirt head beard:black band:red tricorn:black", "anchor"}},
    {Infiltrator, {"grey", "kerchief:black head shades fedora:grey", "binoculars"}},
    {Immortal, {"purple", "plate head:pale beard:white coronet", "timer-sand"}},
    {Badger, {"slate", "kerchief:brown head:pale stern cap:black", "spade"}},
    {Priest, {"black", "tie:white head beard:grey mitre", "church"}},
    {God, {"navy", "bow:gold head beard:white hair:white coronet", "eye"}},
    {BusDriver, {"sky", "tie:navy head moustache:black peaked:blue", "bus"}},
    {Suspect, {"white", "stripes:black head stern hair:black", "help"}},
    {Herbalist, {"olive", "shirt head beard:white turban:white", "leaf"}},
    {Wizard, {"purple", "kerchief:navy head beard:grey cone:navy", "flask"}},
    {Ostrakar, {"slate", "shirt head:sickly stern spikes:black", "ghost"}},
    {surrogate, {"purple", "bow:gold head smile hair:gold", "script"}},
    {Prosecutor, {"black", "tie:red head stern hair:black glasses", "clipboard-text"}},
    {Sacrifice, {"white", "kerchief:red head stern hair:black band:red", "heart-broken"}},
    {Hezarchehreh, {"purple", "bow:white head:white smile halved:purple hair:black", "account-switch"}},
    {Gorgnama, {"slate", "wolf:slate", "weather-night"}},
    {Syndicate, {"black", "tie:gold head moustache:black shades fedora:purple", "cash-multiple"}},
    {Dozd, {"white", "stripes:black head smirk domino:black beanie:black", "key"}},
    {MardeGhavi, {"black", "stripes:white head stern moustache:black band:gold", "dumbbell"}},
    {Yakuza, {"white", "tie:black head stern spikes:black shades", "sword"}},
    {Kharabkar, {"navy", "stripes:orange head smirk cap:black", "wrench"}},
    {Ghazi, {"black", "tie:white head stern wig", "gavel"}},
    {Cowboy, {"blue", "kerchief:red head smirk stetson:tan", "pistol"}},
    {Saqi, {"purple", "locks:orange pearls head lips fringe:orange", "glass-tulip"}},
    {Anarchist, {"black", "head veil:red spikes:red", "bomb"}},
    {Jigsaw, {"black", "locks:black bow:red head:white stern clown", "puzzle"}},
    {Malaria, {"olive", "locks:olive head:sickly surgical:black fringe:olive", "biohazard"}},
    {Hunter, {"olive", "kerchief:tan head beard:brown stetson:olive", "paw-off"}},
    {ToleGorge, {"tan", "wolf:tan", "paw"}},
    {Sheriff, {"brown", "uniform head moustache:grey stetson:brown", "star-circle"}},
    {MafiaSpecial, {"white", "tie:purple head smirk halved:black fedora:white", "content-copy"}},
    {AdvancedSheriff, {"black", "uniform head moustache:black shades stetson:white", "star"}},
    {AdvancedDetective, {"navy", "tie:gold head smirk monocle fedora:navy", "account-search"}},
    {Lover, {"purple", "locks:gold pearls head lips fringe:gold", "heart"}},
    {Hannibal, {"orange", "shirt head stern muzzle hair:grey", "silverware-variant"}},
    {Shadow, {"black", "cowl:black shade:red", "theme-light-dark"}},
    {HannibalHero, {"navy", "plate head stern hair:gold band:sky", "shield"}},
    {Architect, {"blue", "tie:gold head smile glasses helmet:white", "ruler"}},
    {Avenger, {"black", "kerchief:red head stern spikes:black domino:red", "sword"}},
    {Supporter, {"blue", "kerchief:white head smile beanie:blue", "flag"}},
    {Natli, {"navy", "locks:grey pearls head lips fringe:grey shades", "bullseye"}},
    {Varkel, {"slate", "plate head beard:black helmet:slate horns:white", "magnet"}},
    {Jonathan, {"slate", "tie:black head stern beard:black hair:black", "hand-pointing-right"}},
    {Monika, {"sky", "locks:black pearls head lips fringe:black glasses", "microphone-off"}},
    {Caroline, {"red", "locks:brown pearls head lips fringe:brown beret:white", "replay"}},
    {Triple, {"purple", "stripes:gold head smirk tophat:slate", "dice-3"}},
};

// These roles borrow the bust and the prop of another role. The disc is still coloured by the side
// of the role itself, not by that of the lender.
constexpr std::pair<Rolls, Rolls> SharedLooks[] = {
    {AdvancedNato, Nato},     {AdvancedCommander, commando}, {AdvancedPsychologist, Psychiatrist},
    {AdvancedGuard, Guard},   {AdvancedDoctor, Doctor},      {AdvancedRifleman, Rifleman},
    {AdvancedSniper, Sniper},
};

// Colours each part that names no tint, such as a plain "head", and stands in for a tint that is
// not in the table.
constexpr std::string_view Skin = "#f2c49c";

// The names used after the colon in Parts and in Cloth. A misspelt tint does not stop the drawing
// but comes out in the colour of skin.
constexpr std::pair<std::string_view, std::string_view> Tints[] = {
    {"black", "#1b1e29"}, {"slate", "#465069"},  {"grey", "#a9b1c2"},   {"white", "#f1f3f9"}, {"brown", "#6f4527"},
    {"tan", "#cfa368"},   {"gold", "#f5c04a"},   {"orange", "#e97a2c"}, {"red", "#cf2742"},   {"olive", "#566328"},
    {"green", "#39d98a"}, {"sky", "#7cc8f2"},    {"blue", "#2f6fd6"},   {"navy", "#1f3266"},  {"purple", "#6a3cb0"},
    {"pale", "#dfe0e6"},  {"sickly", "#b4cf94"},
};

// A format string, so a literal brace in it would have to be doubled. Later shapes cover earlier
// ones: the disc, the shoulders, the bust, the rim over their edges, and the badge on top. The
// last group moves the origin to the badge's centre, so a prop has to be drawn around the point
// 0,0.
constexpr std::string_view Frame = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<defs><linearGradient id="side" x2="0" y2="1"><stop stop-color="{side}"/><stop offset="1" stop-color="{shade}"/>
</linearGradient></defs><circle cx="50" cy="50" r="48" fill="url(#side)"/>
<path d="M16 83.9C20 72 33 68 46 68C60 68 76 72 80 87.5A48 48 0 0 1 16 83.9Z" fill="{cloth}"/>
<g transform="translate(-4 0)">{bust}</g>
<circle cx="50" cy="50" r="48" fill="none" stroke="{rim}" stroke-width="3"/>
<circle cx="73" cy="72" r="16.5" fill="#101a30" stroke="{rim}" stroke-width="2.5"/>
<g transform="translate(73 72)" color="#ffffff">{prop}</g></svg>)svg";

// Starts 11 units left of the badge's centre, half of the font size of 22, which centres a glyph
// that is as wide as its font size.
constexpr std::string_view FontProp =
    R"(<text x="-11" y="8.2" font-family="Material Design Icons" font-size="22" fill="#ffffff">{}</text>)";

// Empty when there is no such part.
std::string_view FindPart(std::string_view parts, std::string_view name) {
    // The opening tag must stand in the file exactly like this, so a group with a further
    // attribute is not found.
    const std::string opening = fmt::format(R"(<g id="{}">)", name);
    const std::size_t start = parts.find(opening);
    if (start == std::string_view::npos) return {};
    // Shortens this function's own view; the caller's still covers the whole text.
    parts.remove_prefix(start + opening.size());
    // The part ends at the first closing tag, so it must not contain groups of its own. The result
    // points into the caller's text and lives no longer than that.
    return parts.substr(0, parts.find("</g>"));
}

std::string DrawBust(std::string_view parts, const Look& look) {
    std::string bust;
    // Each piece is painted over the ones before it.
    for (const std::string& piece : Split(look.Parts, " ")) {
        // "hair:brown" gives the name and the tint. A plain "head" gives one element that is both
        // front and back; as no tint is called "head", the fallback colour applies.
        const std::vector<std::string> nameAndTint = Split(piece, ":");
        const std::string_view part = FindPart(parts, nameAndTint.front());
        // An unknown part is reported and leaves an empty group, so the rest of the emblem is
        // still drawn.
        if (part.empty()) qWarning("An emblem asks for the unknown part \"%s\"", piece.c_str());
        // The colour is set on the group and reaches the shapes that paint with `currentColor`; a
        // shape with a fill of its own keeps it.
        bust += fmt::format(R"(<g color="{}">{}</g>)", LookUp(Tints, std::string_view(nameAndTint.back()), Skin), part);
    }
    return bust;
}

// Looks among the drawn parts first, so a part hides an icon of the same name in the font.
std::string DrawProp(std::string_view parts, std::string_view name) {
    const std::string_view part = FindPart(parts, name);
    return part.empty() ? fmt::format(FontProp, ToStd(UiFunctions().glyph(ToQt(name)))) : std::string(part);
}

std::string DrawEmblem(std::string_view parts, Rolls roll) {
    // In percent, as Qt counts them: `darker(190)` divides the brightness by 1.9 for the lower end
    // of the gradient, and `lighter(130)` multiplies it by 1.3 for the rim.
    constexpr int ShadePercent = 190;
    constexpr int RimPercent = 130;
    // The inner search turns a borrowing role into its lender and leaves others as they are:
    // AdvancedNato becomes Nato, while Doctor remains Doctor. The outer one then fetches the look.
    const Look look = LookUp(Looks, LookUp(SharedLooks, roll, roll), {});
    // Uses the role as it was passed in, not the lender. `None` gets its side directly, without a
    // call to GetRollGroup.
    const QColor side(ToQt(GetGroupColor(roll == None ? Group::None : GetRollGroup(roll))));
    // Inserted text is not searched for fields again, so braces within a part do no harm.
    return fmt::format(
        Frame, fmt::arg("side", ToStd(side.name())), fmt::arg("shade", ToStd(side.darker(ShadePercent).name())),
        fmt::arg("rim", ToStd(side.lighter(RimPercent).name())), fmt::arg("cloth", LookUp(Tints, look.Cloth, Skin)),
        fmt::arg("bust", DrawBust(parts, look)), fmt::arg("prop", DrawProp(parts, look.Prop)));
}

std::vector<std::string> DrawAllEmblems() {
    QFile file(":/qml/Pelmix/MafiaRoles/parts.svg");
    file.open(QIODevice::ReadOnly);
    // The whole file is kept in this string while the emblems are drawn, because FindPart returns
    // views into it.
    const std::string parts = file.readAll().toStdString();
    std::vector<std::string> addresses;
    // One address for each value from 0 up, with no gaps, because GetRollIcon uses the role's
    // number as the index.
    for (int roll = 0; roll < RollCount; ++roll) addresses.push_back(InlineSvgUrl(DrawEmblem(parts, Rolls{roll})));
    return addresses;
}

}  // namespace

std::string GetRollIcon(Rolls roll) {
    // The first call draws all the emblems and later calls just look them up. The set is not drawn
    // again, so changes to the colours of the sides would not show afterwards.
    static const std::vector<std::string> addresses = DrawAllEmblems();
    const auto index = static_cast<std::size_t>(roll);
    // A negative value becomes a huge index in the conversion, so this one comparison turns away
    // values at both ends.
    return index < addresses.size() ? addresses[index] : std::string();
}

}  // namespace pelmix::mafia
