/*
 * Plays one scene with one bot and condenses the run into a BotRun. In each turn of the loop the
 * driver asks the bot for events and queues them, the session steps one frame, and the queen's
 * state is sampled. The pieces are noted down early as copies, so that a loss can later be tied to
 * a piece whatever has become of the scene.
 */
#include "app/bot_play.h"

#include <algorithm>
#include <cmath>

#include "app/session.h"
#include "app/track_view.h"
#include "game/core/queen_handler.h"
#include "game/meta/ui_manager.h"

namespace app {

void BotDriver::beforeFrame(Session& session) {
    // The start time of the coming frame, computed from the frame count so that no rounding error
    // builds up.
    const double now = double(session.frames()) * frameTime_;
    events_.clear();
    bot_.beforeFrame(session.engine(), now, events_);
    for (const pf::PointerEvent& e : events_) {
        session.engine().input.queue(e);
        played_.push_back({now, e});
    }
}

void resetGameStatics() {
    game::UIManager::level = 1;
    game::UIManager::power = 1;
    game::UIManager::diamond = 0;
    game::QueenHandler::activeBridge = nullptr;
    game::QueenHandler::temporaryMinus = 0;
}

std::vector<Landmark> landmarksOf(const pf::World& world) {
    std::vector<Landmark> out;
    for (const Piece& p : piecesOf(world)) out.push_back({p.kind, p.z0, pieceName(p)});
    return out;
}

Loss lossOf(pf::Engine& e, const std::vector<Landmark>& landmarks) {
    Loss loss;
    game::QueenHandler* queen = queenOf(e);
    if (!queen) return loss;
    loss.how = queen->isLose ? "fell" : "held by a wall";
    loss.z = queen->object().position().z;
    const Landmark* last = nullptr;
    for (const Landmark& p : landmarks) {
        // Stopping early needs the landmarks in order of z0. The extra unit lets a piece starting
        // at 50.8 count for a queen at 50.
        if (p.z0 > loss.z + 1) break;
        // A fall is put down to the last piece that is not a diamond, a blocked queen to the last
        // wall.
        if (queen->isLose ? p.kind != PieceKind::Diamond : p.kind == PieceKind::Wall) last = &p;
    }
    if (last) loss.piece = last->name;
    return loss;
}

BotRun playWithBot(const std::string& scene, const std::string& botName, std::uint64_t seed,
                   const BotPlayOptions& options) {
    resetGameStatics();
    SessionOptions so;
    so.inMemory = true;
    so.seed = seed;
    so.logSink = [](std::string_view) {};
    Session session(so);
    std::unique_ptr<Bot> bot = makeBot(botName, seed);
    if (!bot) throw SessionError("no bot named \"" + botName + "\"");
    BotDriver driver(*bot, options.frameTime);
    BotRun run;
    run.scene = scene, run.bot = botName, run.seed = seed;
    session.start(scene);
    pf::Engine& e = session.engine();
    std::vector<Landmark> landmarks;
    double nextTrace = 0;
    // A negative decidedAt means that the run is still open. The time limit ends runs in which the
    // bot gets stuck.
    while (e.outcome.decidedAt < 0 && session.gameTime() < options.giveUpAfter) {
        driver.beforeFrame(session);
        session.step(float(options.frameTime));
        // Filled once, after the first step; the check for emptiness keeps later frames from
        // replacing the list.
        if (landmarks.empty()) landmarks = landmarksOf(e.world);
        const game::QueenHandler* queen = queenOf(e);
        if (!queen) continue;
        run.maxCrowd = std::max(run.maxCrowd, queen->groupSize);
        // The count freezes when the run is decided, so what a win adds is left out.
        if (e.outcome.decidedAt < 0) run.diamonds = game::UIManager::diamond;
        if (session.gameTime() >= nextTrace) {
            run.trace.push_back({queen->object().position().z, queen->groupSize, float(session.gameTime())});
            // Moves on by a fixed interval and not from the current time, so late samples do not
            // shift the ones after them.
            nextTrace += options.traceEvery;
        }
    }
    run.result = e.outcome.result;
    run.multiplier = e.outcome.multiplier;
    // A run that was given up reports the time played so far.
    run.seconds = e.outcome.decidedAt >= 0 ? e.outcome.decidedAt : session.gameTime();
    if (run.result == "lose") run.loss = lossOf(e, landmarks);
    resetGameStatics();
    return run;
}

}  // namespace app
