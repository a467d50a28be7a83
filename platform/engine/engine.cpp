/*
 * Runs the frame loop and scene loading, and keeps settings in memory. The frame function updates
 * the clocks first, because later steps work from them, then calls input, the world, physics,
 * routines and sound in a fixed order. A load left pending in the world is taken up at the end of
 * the frame, when loadScene replaces the scene.
 */
#include "platform/engine/engine.h"

namespace pf {

Engine::Engine()
    : settings_(std::make_unique<MemorySettings>()),
      analytics_(std::make_unique<MemoryAnalytics>()),
      soundOutput_(std::make_unique<SoundRecorder>()) {}

// The backends are declared after the world and so are destroyed before it; clearing the scene
// here happens while they still exist.
Engine::~Engine() { world.clearScene(); }

void Engine::loadScene(const std::string& name) {
    world.clearScene();
    world.setActiveSceneName(name);
    if (sceneLoader) sceneLoader(*this, name);
}

void Engine::physicsSteps() {
    time.accumulator += time.frameTime;
    int steps = 0;
    // The small tolerance lets a sum that rounding left just short of a step count as full; the
    // clamp after the loop removes the tiny negative rest. With 0.02 s steps, 0.05 s runs two and
    // carries 0.01 s over.
    while (time.accumulator >= GameTime::kPhysicsStep - 1e-6f) {
        if (steps == time.maxStepsPerFrame) {
            time.accumulator = 0;  // drop the backlog instead of spiralling
            break;
        }
        time.accumulator -= GameTime::kPhysicsStep;
        ++steps;
        time.inPhysicsStep = true;
        world.runPhysicsSteps();
        physics.step(GameTime::kPhysicsStep);
        physics.deliverContacts();
        time.inPhysicsStep = false;
        routines.resumePhysicsStep();
    }
    if (time.accumulator < 0) time.accumulator = 0;
}

void Engine::frame(float unscaledSeconds) {
    time.unscaledFrameTime = unscaledSeconds;
    time.frameTime = unscaledSeconds * time.timeScale;
    time.now += time.frameTime;
    time.unscaledNow += unscaledSeconds;
    ++time.frameCount;
    routines.beginFrame();

    input.beginFrame();                     // 1
    world.startPending();                   // 2
    physicsSteps();                         // 3
    time.frameStepsNow = time.now;
    world.runFrameSteps();                  // 4
    routines.resumeFrame();                 // 5
    if (onDraw) onDraw(*this);              // 6
    // The output can be swapped, so the type is tested; a recorder gets its frame number before
    // the flush.
    if (auto* rec = dynamic_cast<SoundRecorder*>(soundOutput_.get())) rec->frame = time.frameCount;
    sound.flushTo(soundOutput_.get());
    routines.resumeEndOfFrame();            // 7
    world.flushDestroys();
    if (world.loadPending()) loadScene(world.takePendingLoad());
}

// ---- in-memory settings ----

bool MemorySettings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
int MemorySettings::getInt(std::string_view key, int fallback) const { return storedValueOr(values_, key, fallback); }
bool MemorySettings::getBool(std::string_view key, bool fallback) const { return storedValueOr(values_, key, fallback); }

std::string MemorySettings::getString(std::string_view key, std::string_view fallback) const {
    return storedValueOr(values_, key, std::string(fallback));
}

void MemorySettings::setInt(std::string_view key, int value) { values_[std::string(key)] = value; }
void MemorySettings::setBool(std::string_view key, bool value) { values_[std::string(key)] = value; }
// The text is copied because a view does not own it.
void MemorySettings::setString(std::string_view key, std::string_view value) { values_[std::string(key)] = std::string(value); }

}  // namespace pf
