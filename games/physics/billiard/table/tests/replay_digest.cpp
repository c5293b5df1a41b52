/*
 * Plays seeded random strikes one after another and returns each result as text. The table carries
 * over from strike to strike, so one differing digit affects what follows, and the recorder is
 * emptied once its record is written. Rack, angle, power and hit point draw from one generator, so
 * the order of the draws is part of the result.
 */
#include "games/physics/billiard/table/tests/replay_digest.h"

#include <fmt/format.h>

#include <memory>

#include "games/physics/billiard/table/strike_run.h"
#include "platform/async/random.h"

namespace pelmix::billiard {

std::string ReplayDigest(int strikes, uint64_t seed) {
    Random random(seed);
    auto table = std::make_unique<BilliardPhysics>(random);
    auto recorder = std::make_unique<StrikeRecorder>(*table);
    std::string digest;
    for (int strike = 0; strike < strikes; ++strike) {
        int pocketed = 0;
        for (const auto& ball : table->ColoredBalls) pocketed += ball->Pocketed;
        // With eleven of the fifteen balls down a new rack is built; it draws from the same
        // generator, and a new recorder must subscribe to the new table's events.
        if (pocketed >= 11) {
            recorder.reset();
            table = std::make_unique<BilliardPhysics>(random);
            recorder = std::make_unique<StrikeRecorder>(*table);
        }
        StrikeSetup setup;
        setup.CueBallPosition = table->CueBall->Pocketed ? BilliardPhysics::CueBallStart : table->CueBall->Position();
        for (int i = 0; i < BilliardPhysics::ColoredBallCount; ++i) {
            const auto& ball = *table->ColoredBalls[i];
            setup.Balls.push_back({i, ball.Position(), ball.Pocketed});
        }
        setup.Angle = Decimal::FromFloat(static_cast<float>(random.NextDouble() * 360));
        // Stays within 0.1 to 1, so no strike has zero power: a draw of 0.5 gives 0.55.
        setup.Power = Decimal::FromFloat(static_cast<float>(random.NextDouble() * 0.9 + 0.1));
        // Some hit points lie outside the unit disc and are brought back onto it.
        setup.HitPointX = Decimal::FromFloat(static_cast<float>(random.NextDouble(-1.2, 1.2)));
        setup.HitPointY = Decimal::FromFloat(static_cast<float>(random.NextDouble(-1.2, 1.2)));
        StrikeRun run(*table, setup);
        while (run.Step()) {
        }
        const StrikeRecord& record = recorder->Record;
        // -9 stands for no contact, distinct from the -1 and -2 that IndexOf can give.
        digest += fmt::format("strike {} steps {} first {} rails {}\n", strike, run.StepsMade(),
                              record.FirstContact ? *record.FirstContact : -9, record.RailData());
        for (const PocketedBall& entry : record.Pocketed)
            digest += fmt::format(" pocket {} {}\n", entry.BallIndex, entry.PocketIndex);
        digest += fmt::format(" cue {} {}\n", table->CueBall->Position().ToString(), table->CueBall->Pocketed);
        for (const auto& ball : table->ColoredBalls)
            digest += fmt::format(" {} {}\n", ball->Position().ToString(), ball->Pocketed);
        recorder->Record.Clear();
    }
    return digest;
}

}  // namespace pelmix::billiard
