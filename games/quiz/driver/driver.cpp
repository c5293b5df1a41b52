/*
 * Gives the caller a new quiz driver to own.
 */
#include "games/quiz/driver/driver.h"

namespace pelmix::quiz {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<QuizDriver>();
}

}  // namespace pelmix::quiz
