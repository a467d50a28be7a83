/*
 * Assembles the level in the fixture's constructor without running a frame, so the components
 * start in a test's first call of frames. A test then changes fields, positions or queued input,
 * lets frames, spawn or walkThrough advance the engine, and reads the outcome from the components,
 * the kept log lines or the sound recorder. The static fields of QueenHandler and UIManager are
 * shared by every test in the process, so they are reset on both sides of each test.
 */
#pragma once
// A small level built in code for the queen's tests: the rig with the queen and the crowd
// group, the count badge, the sound player with twelve named clips, the two cameras and the
// crowd member template. The real loop runs it in frames of 1/16 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/character_mover.h"
#include "game/core/crowd_controller.h"
#include "game/core/queen_handler.h"
#include "game/core/z_mover.h"
#include "game/meta/audio_manager.h"
#include "game/meta/ui_manager.h"
#include "platform/anim/animation_player.h"
#include "platform/camera/virtual_camera.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"
#include "platform/sound/sound_source.h"
#include "platform/text/text_label.h"
#include "tests/support/expect_near.h"

namespace queentest {

// A power of two, so sums of frames carry no rounding: 16 of them are exactly one second.
constexpr float kFrame = 1.f / 16.f;

using testsupport::expectNear;

class QueenScene : public ::testing::Test {
protected:
    // Must stay above the references below: members are initialised in the order of declaration,
    // and those create their objects in this engine's world.
    pf::Engine engine;
    // Its root is null until buildMemberTemplate sets it; the queen receives the address of this
    // field.
    pf::Blueprint member{"CrowdMember", "", nullptr};
    // Owns the clips that the audio player lists as plain pointers. Each is allocated on its own,
    // so its address holds when the vector grows.
    std::vector<std::unique_ptr<pf::SoundClip>> clips;

    pf::SceneObject& rig = engine.world.create("Rig");
    pf::SceneObject& queenObject = engine.world.create("Queen", &rig);
    pf::SceneObject& group = engine.world.create("CrowdGroup", &rig);
    pf::SceneObject& badge = engine.world.create("ui_base_count");
    pf::SceneObject& badgeText = engine.world.create("Text", &badge);
    pf::SceneObject& sound = engine.world.create("AudioManager");
    pf::SceneObject& camGameplay = engine.world.create("VCamGameplay");
    pf::SceneObject& camFinish = engine.world.create("VCamWalkFinish");

    // Shortcuts to components that belong to their scene objects; the constructor fills them in.
    game::QueenHandler* queen = nullptr;
    game::ZMover* mover = nullptr;
    game::CharacterMover* steering = nullptr;
    game::AudioManager* audio = nullptr;

    QueenScene() {
        // Switched on before anything is built, since logLines can only search lines that were
        // kept.
        engine.log.keepLines(true);
        engine.input.setScreenSize(1080, 1920);
        game::QueenHandler::activeBridge = nullptr;
        game::QueenHandler::temporaryMinus = 0;
        game::UIManager::diamond = 0;
        buildMemberTemplate();
        // Has to run before the queen is wired below, because it sets the audio pointer that is
        // copied into her handler; earlier, that copy would be null.
        buildSound();
        badgeText.add<pf::TextLabel>();
        camGameplay.add<pf::VirtualCamera>()->fieldOfView = 60;
        camFinish.add<pf::VirtualCamera>();

        mover = rig.add<game::ZMover>();
        // The rig stands still unless a test sets a speed, so positions can be checked exactly.
        mover->speedZ = 0;
        queenObject.setTag("Queen");
        queenObject.add<pf::AnimationPlayer>();
        auto* body = queenObject.add<pf::RigidBody>();
        // Kinematic and without gravity, she stays at the height a test gives her, so a fall is
        // staged by setting y.
        body->setKinematic(true);
        body->useGravity = false;
        auto* box = queenObject.add<pf::BoxVolume>();
        box->isTrigger = true;
        box->size = {1, 2, 1};
        // Raised by half its height, the box reaches from her feet at 0 up to 2.
        box->center = {0, 1, 0};
        steering = queenObject.add<game::CharacterMover>();
        queen = queenObject.add<game::QueenHandler>();
        queen->PrefabCrowd = &member;
        queen->CrowdGroup = &group;
        queen->audioManager = audio;
    }
    ~QueenScene() override {
        game::QueenHandler::activeBridge = nullptr;
        game::QueenHandler::temporaryMinus = 0;
        game::UIManager::diamond = 0;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }

    // Orders `n` followers as an add gate does and lets the spawn step serve them.
    void spawn(int n) {
        // The order is a routine that needs frames to advance; twelve give it 0.75 s.
        queen->startRoutine(queen->MultiplyMe(n, 1));
        frames(12);
    }

    // A trigger tagged `tag` as a child of a new object named `name` (the gate, the diamond...).
    pf::SceneObject& trigger(const std::string& name, const std::string& tag, pf::Vec3 at) {
        // The holder carries the name and the place, the child carries the tag and the box, and
        // the child is what is returned. The box reaches 10 to each side, from 1 below to 3 above,
        // and 0.25 before and behind.
        pf::SceneObject& holder = engine.world.create(name);
        holder.setPosition(at);
        pf::SceneObject& t = engine.world.create(name + "Trigger", &holder);
        t.setTag(tag);
        auto* box = t.add<pf::BoxVolume>();
        box->isTrigger = true;
        box->size = {20, 4, 0.5f};
        box->center = {0, 1, 0};
        return t;
    }

    // Carries the rig through the plane z = `z` in one frame and out again.
    void walkThrough(float z) {
        // The jump sets the place directly, so the frame must run while the boxes overlap. The
        // queen reaches 0.5 from her centre and a trigger made above 0.25, so moving on by 3
        // clears both. The rig is left at z + 3, with its height set to 0.
        rig.setPosition({rig.position().x, 0, z});
        frames(1);
        rig.setPosition({rig.position().x, 0, z + 3});
        frames(1);
    }

    std::vector<std::string> soundsPlayed() const {
        std::vector<std::string> names;
        for (const auto& p : recorder().played) names.push_back(p.clip);
        return names;
    }
    int timesPlayed(const std::string& clip) const {
        int n = 0;
        for (const auto& p : recorder().played) n += p.clip == clip;
        return n;
    }
    const pf::SoundRecorder& recorder() const {
        // The cast to a reference throws if the engine's output is not a recorder, so a wrong
        // setup cannot pass as silence.
        return dynamic_cast<const pf::SoundRecorder&>(const_cast<pf::Engine&>(engine).soundOutput());
    }
    std::vector<std::string> logLines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : engine.log.lines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    std::string badgeLabel() const { return badgeText.get<pf::TextLabel>()->text; }
    game::CrowdController* controller(pf::SceneObject* m) const { return m->get<game::CrowdController>(); }

private:
    void buildMemberTemplate() {
        // Made as a blueprint object, to be copied for followers rather than to take part in the
        // level itself.
        pf::SceneObject& root = engine.world.createBlueprintObject("crowd");
        root.add<pf::AnimationPlayer>();
        auto* body = root.add<pf::RigidBody>();
        body->setKinematic(true);
        body->useGravity = false;
        root.add<pf::BoxVolume>()->size = {0.6f, 2, 0.6f};
        root.add<game::CrowdController>();
        engine.world.createBlueprintObject("ps_changeColor 2", &root).setActive(false);
        for (const char* name : {"Trail", "ps_fightSmall", "Human"}) engine.world.createBlueprintObject(name, &root);
        engine.world.createBlueprintObject("ps_DeadBlue", &root).setActive(false);
        pf::SceneObject& gymnist = engine.world.createBlueprintObject("gymnist", &root);
        gymnist.add<pf::BoxVolume>()->setEnabled(false);
        // Without this the queen's prefab would have no object to copy.
        member.root = &root;
    }
    void buildSound() {
        sound.add<pf::SoundSource>();
        audio = sound.add<game::AudioManager>();
        for (int i = 0; i < 12; ++i) {
            clips.push_back(std::make_unique<pf::SoundClip>());
            // The name repeats the index, so a recorded "slot2" shows that slot 2 was asked for.
            clips.back()->name = "slot" + std::to_string(i);
            audio->sfxes.push_back(clips.back().get());
        }
    }
};

}  // namespace queentest
