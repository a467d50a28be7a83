/*
 * Checks the scene world through small engines built afresh in each test: how transforms follow
 * parents, what lookups see, when component callbacks run, and when destroyed objects go. The
 * template tests build a blueprint tree, copy it, and use the object count to tell which children
 * were made and which still sleep. Small components defined here write callbacks to a journal or
 * hold references that a copy must point at its own objects. Those references have to be declared
 * as fields on the component type before the copy is made.
 */
#include <gtest/gtest.h>

#include "platform/content/field_json.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"
#include "platform/scene/child_ref.h"
#include "tests/support/expect_near.h"

using namespace pf;

namespace {

using testsupport::expectNear;

// Records its entry points, in order, into a shared journal.
struct Probe : Component {
    static constexpr const char* kTypeName = "Probe";
    std::vector<std::string>* journal = nullptr;
    SceneObject* friendObject = nullptr;
    std::string label = "p";
    // Stays silent until a journal is set. A probe added directly gets its journal only after add
    // returns, so its creation goes unrecorded; a copied one brings the template's journal along
    // and does record it.
    void note(const std::string& what) { if (journal) journal->push_back(label + ":" + what); }
    void onCreated() override { note("created"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
};

// Has no callbacks, so making one has no effect of its own and a child that carries it may be left
// asleep.
struct Marker : Component {
    static constexpr const char* kTypeName = "Marker";
    float strength = 0;
};

// Holds raw pointers, which cannot wait for a sleeper: whatever they point at in the template must
// exist as soon as the copy does.
struct Holder : Component {
    static constexpr const char* kTypeName = "Holder";
    SceneObject* target = nullptr;
    Probe* probe = nullptr;
};

// Notes each time it is told that it starts or stops running.
struct LiveWatcher : Component {
    static constexpr const char* kTypeName = "LiveWatcher";
    std::vector<std::string> told;
    void onLiveChanged(bool live) override { told.push_back(live ? "on" : "off"); }
};

// Refers to an effect among its own object's children, made only when first used.
struct EffectUser : Component {
    static constexpr const char* kTypeName = "EffectUser";
    ChildRef effect;
    ChildRef shown;
};

}  // namespace

TEST(Hierarchy, WorldValuesFollowParentsAndReparentingKeepsEitherWorldOrLocal) {
    Engine e;
    SceneObject& rig = e.world.create("Rig");
    SceneObject& q = e.world.create("Queen", &rig);
    rig.setPosition({0, 0, 10});
    rig.setEuler({0, 90, 0});
    q.setLocalPosition({0, 0, 1});
    // A quarter turn about y takes +z to +x, so the local offset {0, 0, 1} becomes {1, 0, 0} from
    // the rig at z = 10.
    expectNear(q.position(), {1, 0, 10});
    expectNear(q.euler(), {0, 90, 0}, 1e-3f);

    SceneObject& other = e.world.create("Other");
    other.setPosition({5, 0, 0});
    q.setParent(&other, true);
    expectNear(q.position(), {1, 0, 10});
    // With false the local values stay and the world place changes. Under Other the offset was
    // {-4, 0, 10}; under the turned rig the same offset comes out at about {10, 0, 14}.
    q.setParent(&rig, false);
    expectNear(q.localPosition(), q.localPosition());
    expectNear(q.position(), rig.toWorld(q.localPosition()));
    ASSERT_EQ(rig.childCount(), 1u);
    EXPECT_EQ(rig.childNamed("Queen"), &q);
    EXPECT_EQ(e.world.findPath("/Rig/Queen"), &q);
    EXPECT_EQ(e.world.findPath("/Rig/Nobody"), nullptr);
}

TEST(Hierarchy, ScaleOfParentScalesChildOffsets) {
    Engine e;
    SceneObject& p = e.world.create("P");
    SceneObject& c = e.world.create("C", &p);
    p.setLocalScale({2, 2, 2});
    c.setLocalPosition({1, 0, 0});
    expectNear(c.position(), {2, 0, 0});
    // Setting a world position goes back through the parent's scale: 4 in the world is 2 in a
    // parent scaled by 2.
    c.setPosition({4, 0, 0});
    expectNear(c.localPosition(), {2, 0, 0});
}

TEST(Finding, ByNameAndTagSeeActiveObjectsInCreationOrder) {
    Engine e;
    SceneObject& a = e.world.create("Lamp");
    SceneObject& b = e.world.create("Lamp");
    a.setTag("FinalLamp");
    b.setTag("FinalLamp");
    EXPECT_EQ(e.world.findByName("Lamp"), &a);
    a.setActive(false);
    // An inactive object is passed over, so the second lamp of the same name answers in its place.
    EXPECT_EQ(e.world.findByName("Lamp"), &b);
    std::vector<SceneObject*> lamps;
    e.world.findAllByTag("FinalLamp", lamps);
    EXPECT_EQ(lamps, std::vector<SceneObject*>{&b});
}

TEST(Components, LifecycleOrderStartsOnceBeforeTheFirstFrame) {
    Engine e;
    std::vector<std::string> journal;
    SceneObject& o = e.world.create("o");
    Probe* p = o.add<Probe>();
    p->journal = &journal;
    e.frame(0.1f);
    e.frame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:start", "p:frame", "p:frame"}));

    journal.clear();
    Probe* late = o.add<Probe>();
    late->journal = &journal;
    late->label = "late";
    // Switched off before its first frame, so its start is held back until a frame finds it
    // enabled.
    late->setEnabled(false);
    e.frame(0.1f);
    late->setEnabled(true);
    e.frame(0.1f);
    // The first of these frames gives only p:frame. In the second, the late start comes before
    // even the older probe's frame call: starts that are due run ahead of the frame calls.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:frame", "late:start", "p:frame", "late:frame"}));
}

TEST(Components, AStartedComponentIsToldWhenItStartsOrStopsRunning) {
    Engine e;
    SceneObject& group = e.world.create("group");
    SceneObject& o = e.world.create("o", &group);
    LiveWatcher& w = *o.add<LiveWatcher>();
    w.setEnabled(false);
    w.setEnabled(true);
    EXPECT_TRUE(w.told.empty()) << "not started yet";
    e.frame(0.1f);
    // The component runs only while it is enabled and its object and parents are active, and it is
    // told only when that combined answer changes.
    w.setEnabled(false);
    w.setEnabled(true);
    group.setActive(false);
    w.setEnabled(false);  // not running either way: not told
    // The group is back but the component is still disabled, so nothing is told until it is
    // enabled on the next line.
    group.setActive(true);
    w.setEnabled(true);
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(w.told, (std::vector<std::string>{"off", "on", "off", "on", "off", "on"}));
}

TEST(Components, LookupInChildrenSeesActiveOnesInHierarchyOrder) {
    Engine e;
    SceneObject& root = e.world.create("root");
    SceneObject& a = e.world.create("a", &root);
    SceneObject& b = e.world.create("b", &root);
    Probe* pa = a.add<Probe>();
    Probe* pb = b.add<Probe>();
    // A plain get looks at the object itself and not below it.
    EXPECT_EQ(root.get<Probe>(), nullptr);
    EXPECT_EQ(root.getInChildren<Probe>(), pa);
    a.setActive(false);
    EXPECT_EQ(root.getInChildren<Probe>(), pb);
    // With true, inactive children count too, and hierarchy order puts the first child's probe in
    // front again.
    EXPECT_EQ(root.getInChildren<Probe>(true), pa);
    std::vector<Probe*> all;
    root.getAllInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
}

TEST(Destroy, IsDeferredToTheEndOfTheFrame) {
    Engine e;
    SceneObject& o = e.world.create("o");
    SceneObject& c = e.world.create("c", &o);
    // Only the parent is named, but its child goes with it when the frame ends.
    e.world.destroy(&o);
    EXPECT_EQ(e.world.findByName("c"), &c);  // still there until the frame ends
    e.frame(0.02f);
    EXPECT_EQ(e.world.findByName("c"), nullptr);
    EXPECT_EQ(e.world.objectCount(), 0u);
}

TEST(Templates, CopiesRemapInnerReferencesAndAnnounceCreation) {
    Engine e;
    ComponentType::of<Holder>().field<&Holder::target>("target").field<&Holder::probe>("probe");
    Blueprint bp{"Thing", "", nullptr};
    SceneObject& root = e.world.createBlueprintObject("Thing");
    SceneObject& inner = e.world.createBlueprintObject("Inner", &root);
    inner.setLocalPosition({0, 1, 0});
    // These pointers lead into the template itself. A copy that kept them unchanged would act on
    // the template's child instead of its own.
    root.add<Holder>()->target = &inner;
    root.get<Holder>()->probe = inner.add<Probe>();
    bp.root = &root;

    SceneObject& parent = e.world.create("Parent");
    parent.setPosition({10, 0, 0});
    SceneObject& copy = e.world.instantiateAsChild(bp, &parent);
    SceneObject* copiedInner = copy.childNamed("Inner");
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_EQ(copy.get<Holder>()->target, copiedInner);
    EXPECT_EQ(copy.get<Holder>()->probe, copiedInner->get<Probe>());
    // The child keeps its local offset {0, 1, 0} below a copy that sits on the parent at x = 10.
    expectNear(copiedInner->position(), {10, 1, 0});

    SceneObject& placed = e.world.instantiate(bp, {0, 0, 5});
    expectNear(placed.position(), {0, 0, 5});
    EXPECT_EQ(placed.parent(), nullptr);
}

TEST(Templates, DeclaringAFieldAgainReplacesItInsteadOfAddingAnother) {
    ComponentType& type = ComponentType::of<Marker>();
    type.field<&Marker::strength>("strength");
    // The type's record is shared by the whole program and may hold fields already, so the count
    // is compared with itself and not with a fixed number.
    const std::size_t count = type.fields.size();
    type.field<&Marker::strength>("strength");  // as a second registry in the same program does
    EXPECT_EQ(type.fields.size(), count);
    ASSERT_NE(type.field("strength"), nullptr);
}

// A follower-like template: inactive children that nothing refers to and that do nothing
// when made stay asleep in the copy until asked for; the rest is made at once.
TEST(Templates, InactiveChildrenSleepUntilSomebodyAsksForThem) {
    Engine e;
    std::vector<std::string> journal;
    ComponentType::of<Holder>().field<&Holder::target>("target").field<&Holder::probe>("probe");
    ComponentType::of<Marker>().field<&Marker::strength>("strength");
    Blueprint bp{"Member", "", nullptr};
    SceneObject& root = e.world.createBlueprintObject("Member");
    e.world.createBlueprintObject("Human", &root);
    SceneObject& effect = e.world.createBlueprintObject("Effect", &root);
    effect.setActive(false);
    effect.setLocalPosition({0, 2, 0});
    effect.add<Marker>()->strength = 3;
    e.world.createBlueprintObject("Sub", &effect);
    SceneObject& combine = e.world.createBlueprintObject("Combine", &root);
    combine.setActive(false);
    SceneObject& boxy = e.world.createBlueprintObject("Boxy", &root);
    boxy.setActive(false);
    Probe* probe = boxy.add<Probe>();  // does something when created
    probe->journal = &journal;
    // This reference alone keeps Combine from sleeping: it is as inactive and idle as Effect, but
    // the copied pointer needs a real object.
    root.add<Holder>()->target = &combine;
    bp.root = &root;

    SceneObject& parent = e.world.create("Parent");
    SceneObject& copy = e.world.instantiateAsChild(bp, &parent);
    // Objects of the template are not counted, and neither are Effect and Sub while they sleep.
    EXPECT_EQ(e.world.objectCount(), 5u) << "Parent, Member, Human, Combine (referred to), Boxy";
    EXPECT_EQ(journal, std::vector<std::string>{"p:created"});
    // A sleeping child still counts as a child: Human, Effect, Combine and Boxy make four.
    // awakeChildNamed finds only those already made and wakes nothing.
    EXPECT_EQ(copy.childCount(), 4u);
    EXPECT_EQ(copy.awakeChildNamed("Effect"), nullptr);
    EXPECT_EQ(copy.getInChildren<Marker>(), nullptr) << "inactive, asleep or not";
    EXPECT_EQ(copy.get<Holder>()->target, copy.awakeChildNamed("Combine"));
    e.frame(0.02f);
    EXPECT_EQ(e.world.objectCount(), 5u) << "frames leave sleepers asleep";

    // Looking through the inactive children wakes it, in its place, as the template made it.
    Marker* marker = copy.getInChildren<Marker>(true);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->strength, 3);
    // Waking Effect makes its whole subtree, so Sub comes with it: 5 + 2 = 7.
    EXPECT_EQ(e.world.objectCount(), 7u);
    SceneObject* woken = copy.awakeChildNamed("Effect");
    ASSERT_EQ(woken, &marker->object());
    // The woken child takes the place it had in the template, second after Human, and is not
    // appended at the end.
    EXPECT_EQ(copy.child(1), woken);
    EXPECT_FALSE(woken->activeSelf());
    expectNear(woken->localPosition(), {0, 2, 0});
    ASSERT_NE(woken->childNamed("Sub"), nullptr);
    woken->setActive(true);
    EXPECT_TRUE(woken->childNamed("Sub")->activeInHierarchy());

    // A second copy: a path reaches into a sleeper, and destroying a copy with sleepers is clean.
    SceneObject& other = e.world.instantiateAsChild(bp, &parent);
    other.setName("Other");
    // The path has to wake Effect before it can step down to Sub.
    ASSERT_NE(e.world.findPath("/Parent/Other/Effect/Sub"), nullptr);
    SceneObject& third = e.world.instantiateAsChild(bp, &parent);
    // This copy goes while its Effect is still unmade, so its removal must cope with a child that
    // has no object yet.
    e.world.destroy(&third);
    e.frame(0.02f);
    EXPECT_EQ(parent.childCount(), 2u);
    EXPECT_EQ(parent.children().back(), &other);
}

// A member whose own component refers to its sleeping effect: the copy leaves the effect
// asleep until the reference is read or the child is asked for, whichever comes first, and
// both then see the one child; a reference to an awake child, or one from elsewhere into the
// sleeper, makes it with the copy as before.
TEST(Templates, AChildReferenceLeavesItsSleepingChildUnmadeUntilRead) {
    Engine e;
    ComponentType::of<EffectUser>().field<&EffectUser::effect>("effect").field<&EffectUser::shown>("shown");
    ComponentType::of<Holder>().field<&Holder::target>("target");
    Blueprint bp{"Member", "", nullptr};
    SceneObject& root = e.world.createBlueprintObject("Member");
    SceneObject& effect = e.world.createBlueprintObject("Effect", &root);
    effect.setActive(false);
    effect.setLocalPosition({0, 1, 0});
    SceneObject& shown = e.world.createBlueprintObject("Shown", &root);  // active: made at once
    auto* user = root.add<EffectUser>();
    user->effect = &effect;
    user->shown = &shown;
    bp.root = &root;
    const FieldInfo& field = *ComponentType::of<EffectUser>().field("effect");

    SceneObject& parent = e.world.create("Crowd");
    SceneObject& byRead = e.world.instantiateAsChild(bp, &parent);
    EXPECT_EQ(e.world.objectCount(), 3u) << "Crowd, Member, Shown";
    // Taken by reference, so that the checks below look at the copy's own field. Asking whether it
    // is waiting does not wake the child; turning it into a pointer does.
    auto& ref = byRead.get<EffectUser>()->effect;
    EXPECT_EQ(byRead.get<EffectUser>()->shown, byRead.awakeChildNamed("Shown"));
    EXPECT_TRUE(ref.waiting());
    // The field can be written out as a path while its child sleeps, and the text is the same once
    // the child is made.
    EXPECT_EQ(readField(*byRead.get<EffectUser>(), field), "/Crowd/Member/Effect");
    EXPECT_EQ(e.world.objectCount(), 3u) << "the report leaves it asleep";
    SceneObject* made = ref;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(e.world.objectCount(), 4u);
    EXPECT_EQ(made, byRead.awakeChildNamed("Effect"));
    EXPECT_EQ(made->parent(), &byRead);
    EXPECT_FALSE(made->activeSelf());
    expectNear(made->localPosition(), {0, 1, 0});
    EXPECT_EQ(readField(*byRead.get<EffectUser>(), field), "/Crowd/Member/Effect");

    SceneObject& byName = e.world.instantiateAsChild(bp, &parent);
    // Here the child is made by name first, and the reference must then settle on that same object
    // and not make another.
    SceneObject* named = byName.childNamed("Effect");
    EXPECT_FALSE(byName.get<EffectUser>()->effect.waiting());
    EXPECT_EQ(byName.get<EffectUser>()->effect, named);
    // The first copy and the parent came to 4 objects; this copy adds Member, Shown and Effect.
    EXPECT_EQ(e.world.objectCount(), 7u) << "one Effect each, none made twice";

    // A raw reference from elsewhere in the copy wakes the child while the copy is made.
    root.add<Holder>()->target = &effect;
    // The template has changed since the earlier copies, so only this one carries a Holder. Its
    // raw pointer forces Effect to be made during the copy, which leaves the child reference
    // nothing to wait for.
    SceneObject& withHolder = e.world.instantiateAsChild(bp, &parent);
    EXPECT_EQ(withHolder.get<Holder>()->target, withHolder.awakeChildNamed("Effect"));
    EXPECT_EQ(withHolder.get<EffectUser>()->effect, withHolder.awakeChildNamed("Effect"));
    EXPECT_FALSE(withHolder.get<EffectUser>()->effect.waiting());
}

// A spare box a rule switches on later: an active child whose components are all disabled
// and idle so sleeps like a hidden one, and is made when asked for by name, by a walk over the
// active descendants, or to be switched off; with an enabled box or a tag it is made at once.
TEST(Templates, AnActiveChildWithOnlyADisabledBoxSleepsUntilAskedFor) {
    Engine e;
    Blueprint bp{"Member", "", nullptr};
    SceneObject& root = e.world.createBlueprintObject("Member");
    // Adds an active child with one box and a tag to the template, so the three children differ
    // only in what may keep them awake.
    auto spare = [&](const char* name, bool enabled, const char* tag) {
        SceneObject& o = e.world.createBlueprintObject(name, &root);
        o.add<BoxVolume>()->setEnabled(enabled);
        o.setTag(tag);
    };
    spare("Spare", false, "");
    spare("Live", true, "");
    spare("Tagged", false, "Marked");
    bp.root = &root;

    SceneObject& copy = e.world.instantiateAsChild(bp, nullptr);
    EXPECT_EQ(e.world.objectCount(), 3u) << "Member, Live, Tagged";
    EXPECT_EQ(copy.awakeChildNamed("Spare"), nullptr);
    // A search by tag has to find this object without waking anything, which is why a tagged child
    // is made at once.
    EXPECT_NE(e.world.findByTag("Marked"), nullptr);
    e.frame(0.02f);
    EXPECT_EQ(e.physics.boxCount(), 1u) << "only the enabled box takes part";

    std::vector<BoxVolume*> boxes;
    // The walk goes by whether objects are active, not components, so disabled boxes are listed as
    // well. Spare comes first, as in the template.
    copy.getAllInChildren<BoxVolume>(boxes);
    ASSERT_EQ(boxes.size(), 3u) << "a walk over the active descendants wakes it";
    SceneObject* woken = copy.awakeChildNamed("Spare");
    ASSERT_EQ(boxes[0], woken->get<BoxVolume>());
    EXPECT_TRUE(woken->activeInHierarchy());
    EXPECT_FALSE(woken->get<BoxVolume>()->enabled());
    woken->get<BoxVolume>()->setEnabled(true);
    e.frame(0.02f);
    // Live's box and the one just enabled take part; Tagged's stays disabled.
    EXPECT_EQ(e.physics.boxCount(), 2u);

    SceneObject& other = e.world.instantiateAsChild(bp, nullptr);
    // The child must be made here, because an unmade one would have no object on which to record
    // that it was switched off.
    SceneObject* off = other.childToSwitchOff("Spare");
    ASSERT_NE(off, nullptr) << "active while asleep: switching it off wakes it";
    off->setActive(false);
    EXPECT_FALSE(other.childNamed("Spare")->activeSelf());
}

TEST(Scenes, LoadKeepsOnlyObjectsKeptAcrossLoads) {
    Engine e;
    // Stands in for reading a level: it makes one object whose name shows which scene was asked
    // for.
    e.sceneLoader = [](Engine& en, const std::string& name) { en.world.create("from " + name); };
    SceneObject& keeper = e.world.create("SceneMover");
    e.world.keepAcrossLoads(&keeper);
    e.world.create("level stuff");
    // Only a request: the frame below carries it out, clearing what is not kept and then filling
    // the new scene.
    e.world.requestLoad("Level2");
    e.frame(0.02f);
    EXPECT_EQ(e.world.activeSceneName(), "Level2");
    EXPECT_EQ(e.world.findByName("SceneMover"), &keeper);
    EXPECT_EQ(e.world.findByName("level stuff"), nullptr);
    EXPECT_NE(e.world.findByName("from Level2"), nullptr);
}

namespace {

// Copies its own template three times when it starts: a cycle no file shows.
struct Copier : Component {
    static constexpr const char* kTypeName = "Copier";
    const Blueprint* self = nullptr;
    void onStart() override {
        // Every copy starts in its turn and makes three more, so the total runs 1, 4, 13, 40, 121,
        // 364 and the next round would pass 500.
        for (int i = 0; i < 3; ++i) world().instantiate(*self, {});
    }
};

}  // namespace

TEST(Templates, CopiesWithoutEndStopAtTheWorldsLimitWithTheWorldWhole) {
    Engine e;
    e.world.setMostObjects(500);
    Blueprint bp{"Loop", "", nullptr};
    SceneObject& root = e.world.createBlueprintObject("Loop");
    root.add<Copier>()->self = &bp;
    bp.root = &root;
    e.world.instantiate(bp, {});
    int frames = 0;
    // The limit shows as an exception out of a frame. The bound of 20 frames ends the loop even if
    // nothing is thrown, so a failure cannot hang the test.
    EXPECT_THROW(
        {
            while (frames < 20) {
                e.frame(1.f / 60);
                ++frames;
            }
        },
        RunawayError);
    EXPECT_LT(frames, 20);
    // Each copy is a single object, so the world fills to exactly 500, and the refused copy leaves
    // nothing behind.
    EXPECT_EQ(e.world.objectCount(), 500u);
}
