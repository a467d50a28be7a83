#pragma once
// A tiny physics world for the engine's tests: make boxes and bodies, step it, read the
// journal of contacts that a recorder on each side writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"

namespace physicstest {

using namespace pf;

// Logs "label: begin Other" / "label: end Other" into a shared journal.
struct ContactRecorder : Component {
    static constexpr const char* kTypeName = "ContactRecorder";
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void onContactBegin(BoxVolume& other) override { journal->push_back(label + ": begin " + other.object().name()); }
    void onContactEnd(BoxVolume& other) override { journal->push_back(label + ": end " + other.object().name()); }
};

// A tiny world: make boxes and bodies, step it, read the journal.
struct Sim {
    Engine e;
    std::vector<std::string> journal;

    BoxVolume& box(const char* name, Vec3 pos, Vec3 size, bool trigger, SceneObject* parent = nullptr) {
        SceneObject& o = e.world.create(name, parent);
        o.setPosition(pos);
        auto* b = static_cast<BoxVolume*>(o.add(ComponentType::of<BoxVolume>()));
        b->size = size;
        b->isTrigger = trigger;
        return *b;
    }
    RigidBody& body(SceneObject& o, bool kinematic, bool gravity = true) {
        auto* b = static_cast<RigidBody*>(o.add(ComponentType::of<RigidBody>()));
        b->setKinematic(kinematic);
        b->useGravity = gravity;
        return *b;
    }
    void record(SceneObject& o, std::string label) {
        auto* r = o.add<ContactRecorder>();
        r->journal = &journal;
        r->label = std::move(label);
    }
    // One frame of exactly one physics step.
    void steps(int n) {
        for (int i = 0; i < n; ++i) e.frame(GameTime::kPhysicsStep);
    }
};

class PhysicsTest : public ::testing::Test, public Sim {};

using Journal = std::vector<std::string>;

}  // namespace physicstest
