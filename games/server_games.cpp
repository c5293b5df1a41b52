/*
 * Gathers the server entries of the hosted games into one catalogue and loads the content that the
 * quiz and arrowfell take from disk. The two steps are separate functions: the catalogue needs no
 * folder, while loading needs one, along with a source of chance for the quiz.
 */
#include "games/server_games.h"

#include "games/action/arrowfell/server.h"
#include "games/action/divoruzi/server.h"
#include "games/billiard/server.h"
#include "games/bluffing/coup/server.h"
#include "games/bluffing/rorezared/server.h"
#include "games/board/airsoccer/server.h"
#include "games/board/atallo/server.h"
#include "games/board/carrom/server.h"
#include "games/board/checkers/server.h"
#include "games/board/chess/server.h"
#include "games/board/dominoes/server.h"
#include "games/board/dots/server.h"
#include "games/board/monopoly/server.h"
#include "games/cards/hearts/server.h"
#include "games/cards/hokm/server.h"
#include "games/cards/hokm2/server.h"
#include "games/cards/pasur/server.h"
#include "games/cards/shelem/server.h"
#include "games/cards/uno/server.h"
#include "games/casual/dedevov/server.h"
#include "games/dice/backgammon/server.h"
#include "games/dice/ludu/server.h"
#include "games/mafia/server/mafia_server.h"
#include "games/memory/photo/server.h"
#include "games/puzzle/codebreaker/server.h"
#include "games/quiz/question_bank.h"
#include "games/quiz/server.h"
#include "games/roles/iw/server.h"
#include "games/roles/shadowcouncil/server.h"
#include "games/shooter/server.h"

namespace pelmix {

// A game joins the catalogue by its entry in this list, which needs its header above. The secret
// goes to the last entry alone.
GameCatalog ServerGames(const std::string& ticketSecret) {
    // clang-format off
    return GameCatalog({
        hearts::ServerEntry(),
        hokm::ServerEntry(),
        billiard::ServerEntry(),
        hokm2::ServerEntry(),
        mafia::ServerEntry(),
        chess::ServerEntry(),
        checkers::ServerEntry(),
        atallo::ServerEntry(),
        dots::ServerEntry(),
        dominoes::ServerEntry(),
        photo::ServerEntry(),
        pasur::ServerEntry(),
        uno::ServerEntry(),
        coup::ServerEntry(),
        monopoly::ServerEntry(),
        shelem::ServerEntry(),
        backgammon::ServerEntry(),
        ludu::ServerEntry(),
        rorezared::ServerEntry(),
        iw::ServerEntry(),
        shadowcouncil::ServerEntry(),
        quiz::ServerEntry(),
        codebreaker::ServerEntry(),
        dedevov::ServerEntry(),
        carrom::ServerEntry(),
        arrowfell::ServerEntry(),
        airsoccer::ServerEntry(),
        divoruzi::ServerEntry(),
        zorv::ServerEntry(ticketSecret),
    });
    // clang-format on
}

void LoadGameContent(const std::filesystem::path& folder, Random& random) {
    auto bank = std::make_unique<quiz::CSVParser>();
    // With a folder `content` this is `content/quiz/questions.csv`.
    bank->csvFile = folder / "quiz" / "questions.csv";
    // A missing file clears the path instead of skipping the registration below, so a bank is
    // registered either way. Errors other than absence make `exists` throw.
    if (!std::filesystem::exists(bank->csvFile)) bank->csvFile.clear();
    // The path must be settled before this line: the move gives the bank away and leaves `bank`
    // null.
    quiz::CSVParser::Register(std::move(bank), random);
    // Unlike the quiz, arrowfell is given the content root itself.
    arrowfell::LoadMaps(folder);
}

}  // namespace pelmix
