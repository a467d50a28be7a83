/*
 * Runs the content loader end to end: each test writes JSON files to a fresh directory, lets the
 * engine load them, and compares the live objects with what the files say. The tests go from plain
 * fields to references, templates with overrides, lookups by name, and objects that outlive their
 * scene. Pointer comparisons matter throughout, since they show that a reference reached the very
 * object expected and not a copy with the same name.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/content/field_json.h"
#include "tests/support/expect_near.h"

using namespace content_test;
using pf::SceneObject;

namespace {

pf::Vec3 v(float x, float y, float z) { return {x, y, z}; }

using testsupport::expectNear;

}  // namespace

TEST(ContentLoader, BuildsObjectsTransformsAndEveryPlainFieldKind) {
    ContentDir dir;
    dir.write("scenes/A.json", R"({"objects": [
      {"name": "Rig", "tag": "Queen", "position": [0, 0, 10], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "children": [{"name": "Child", "position": [0, 0, 1], "active": false}],
       "components": [{"type": "Everything", "count": 3, "speed": 2.5, "flag": true, "label": "hi",
                       "offset": [1, 2, 3], "tint": [0.5, 0.25, 1], "ints": [1, 2], "words": ["a", "b"]},
                      {"type": "Buddy", "enabled": false}]},
      {"name": "Second"}
    ]})");
    Loaded l(dir);
    l.engine.loadScene("A");
    SceneObject* rig = l.at("/Rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->tag(), "Queen");
    expectNear(rig->euler(), v(0, 90, 0));
    SceneObject* child = l.at("/Rig/Child");
    ASSERT_NE(child, nullptr);
    // The child's local (0, 0, 1) is doubled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0),
    // then moved by the parent's (0, 0, 10).
    expectNear(child->position(), v(2, 0, 10));  // scaled and turned by its parent
    EXPECT_FALSE(child->activeSelf());
    EXPECT_LT(rig->serial(), l.at("/Second")->serial());  // file order

    auto* e = rig->get<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->count, 3);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->label, "hi");
    expectNear(e->offset, v(1, 2, 3));
    // The file gives three numbers, so alpha must come out as 1.
    EXPECT_EQ(e->tint, (pf::Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(e->ints, (std::vector<int>{1, 2}));
    EXPECT_EQ(e->words, (std::vector<std::string>{"a", "b"}));
    // A disabled component is still attached and still found by get.
    EXPECT_FALSE(rig->get<Buddy>()->enabled());
    EXPECT_EQ(l.engine.world.activeSceneName(), "A");
}

TEST(ContentLoader, ReferencesResolveAfterTheWholeFileAndBeforeOnCreated) {
    ContentDir dir;
    dir.write("scenes/A.json", R"({"objects": [
      {"name": "Holder", "components": [{"type": "Everything", "target": "/Later/Inner",
                                          "targets": [".", "Kid", "../Later", null], "buddy": "/Later",
                                          "buddies": ["/Later", null, "../Later/Inner"]}],
       "children": [{"name": "Kid"}]},
      {"name": "Later", "components": [{"type": "Buddy"}],
       "children": [{"name": "Inner", "components": [{"type": "Buddy", "count": 2}]}]}
    ]})");
    Loaded l(dir);
    l.engine.loadScene("A");
    auto* e = l.at("/Holder")->get<Everything>();
    // Holder stands before Later in the file, so this path can only resolve once the later objects
    // exist.
    EXPECT_EQ(e->target, l.at("/Later/Inner"));
    EXPECT_EQ(e->targetAtCreation, "Inner");
    // Relative paths start at the object holding the component: "." is Holder itself, "Kid" its
    // child, and "../Later" steps up to the top level. A null keeps its slot, so the entries after
    // it do not shift.
    EXPECT_EQ(e->targets, (std::vector<SceneObject*>{l.at("/Holder"), l.at("/Holder/Kid"), l.at("/Later"), nullptr}));
    // A component reference is written as the path of its object; the field's type picks the
    // component.
    EXPECT_EQ(e->buddy, l.at("/Later")->get<Buddy>());
    EXPECT_EQ(e->buddies, (std::vector<Buddy*>{e->buddy, nullptr, l.at("/Later/Inner")->get<Buddy>()}));

    // The run report reads the same fields back, references as paths.
    const pf::FieldInfo* targets = e->type().field("targets");
    // Paths come back absolute however they were written: "." reads as "/Holder" and "../Later" as
    // "/Later".
    EXPECT_EQ(pf::readField(*e, *targets), nlohmann::json::parse(R"(["/Holder", "/Holder/Kid", "/Later", null])"));
    EXPECT_EQ(pf::readField(*e, *e->type().field("buddy")), "/Later");
    EXPECT_EQ(pf::readField(*e, *e->type().field("buddies")), nlohmann::json::parse(R"(["/Later", null, "/Later/Inner"])"));
    // The file never mentions offset, so this reads back the member's default.
    EXPECT_EQ(pf::readField(*e, *e->type().field("offset")), nlohmann::json::parse("[0, 0, 0]"));
}

TEST(ContentLoader, TemplateInstancesTakeOverridesAndNestedTemplates) {
    ContentDir dir;
    dir.write("templates/Post.json", R"({"name": "Post", "tag": "Pole", "children": [{"name": "Cap"}],
      "components": [{"type": "Buddy", "count": 1}]})");
    dir.write("templates/Gate.json", R"({"name": "Gate", "position": [0, 1, 0],
      "components": [{"type": "Everything", "count": 5, "label": "gate", "target": "Panel/Label"}],
      "children": [{"name": "Panel", "children": [{"name": "Label"}]},
                   {"template": "Post", "name": "LeftPost"}]})");
    dir.write("scenes/A.json", R"({"objects": [
      {"template": "Gate", "name": "Gate1", "position": [0, 0, 40],
       "components": [{"type": "Everything", "count": 10}, {"type": "Buddy", "count": 7}],
       "children": [{"name": "Extra"}],
       "overrides": {"Panel/Label": {"active": false}, "LeftPost": {"components": [{"type": "Buddy", "count": 2}]},
                     "LeftPost/Cap": {"tag": "Top"}}},
      {"template": "Gate"}
    ]})");
    Loaded l(dir);
    l.engine.loadScene("A");
    SceneObject* g1 = l.at("/Gate1");
    ASSERT_NE(g1, nullptr);
    // The instance's position replaces the template's (0, 1, 0) and is not added to it.
    expectNear(g1->position(), v(0, 0, 40));
    auto* e = g1->get<Everything>();
    EXPECT_EQ(e->count, 10);          // overridden
    EXPECT_EQ(e->label, "gate");      // kept from the template
    EXPECT_EQ(e->target, l.at("/Gate1/Panel/Label"));  // points into this copy
    EXPECT_EQ(g1->get<Buddy>()->count, 7);  // added: the root had none
    EXPECT_FALSE(l.at("/Gate1/Panel/Label")->activeSelf());
    // The override reaches into a template nested in a template and changes Post's count from 1 to
    // 2, while the tag below stays as Post set it.
    EXPECT_EQ(l.at("/Gate1/LeftPost")->get<Buddy>()->count, 2);
    EXPECT_EQ(l.at("/Gate1/LeftPost")->tag(), "Pole");
    EXPECT_EQ(l.at("/Gate1/LeftPost/Cap")->tag(), "Top");
    EXPECT_EQ(g1->child(g1->childCount() - 1)->name(), "Extra");  // added after the template's own

    // This instance gives no name and takes the template's. It also shows that Gate1's overrides
    // stayed with Gate1: the count is still 5 and the label still active.
    SceneObject* plain = l.at("/Gate");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->get<Everything>()->count, 5);
    EXPECT_EQ(plain->get<Everything>()->target, l.at("/Gate/Panel/Label"));
    EXPECT_TRUE(l.at("/Gate/Panel/Label")->activeSelf());
}

// (A template whose own field names itself makes copies of copies without end: refused, see
// content_errors_test.)
TEST(ContentLoader, TemplateFieldsLoadOnFirstUseAndCopiesPointIntoThemselves) {
    ContentDir dir;
    dir.write("templates/Member.json", R"({"name": "Member", "children": [{"name": "Hat"}],
      "components": [{"type": "Everything", "target": "Hat"}]})");
    dir.write("scenes/A.json", R"({"objects": [{"name": "Queen", "components": [{"type": "Everything", "spawn": "Member"}]}]})");
    Loaded l(dir);
    l.engine.loadScene("A");
    const pf::Blueprint* bp = l.at("/Queen")->get<Everything>()->spawn;
    ASSERT_NE(bp, nullptr);
    EXPECT_EQ(bp->name, "Member");
    // The library hands out the same blueprint the field holds, so a template is not loaded a
    // second time under another pointer.
    EXPECT_EQ(l.engine.library.blueprint("Member"), bp);

    // Made by the game at run time, not by a scene load, yet "Hat" must resolve inside the new
    // copy and be set before onCreated.
    SceneObject& copy = l.engine.world.instantiate(*bp, v(1, 0, 0));
    auto* e = copy.get<Everything>();
    EXPECT_EQ(e->target, copy.childNamed("Hat"));
    EXPECT_EQ(e->targetAtCreation, "Hat");
}

TEST(ContentLoader, TheGameAsksForTemplatesAndClipsByName) {
    ContentDir dir;
    dir.write("templates/DiamondExtra.json", R"({"name": "DiamondExtra"})");
    // The misspelt "postion" is deliberate: it is the unknown key expected below.
    dir.write("templates/Broken.json", R"({"name": "Broken", "postion": [0, 0, 0]})");
    dir.write("sounds/pop.wav", wavBytes(1, 16, 1, {1, 2, 3}));
    Loaded l(dir);
    ASSERT_NE(l.engine.library.blueprint("DiamondExtra"), nullptr);
    // A name with no file behind it is a plain null and leaves no deferred error, unlike a file
    // that exists but is broken.
    EXPECT_EQ(l.engine.library.blueprint("Nothing"), nullptr);
    EXPECT_FALSE(l.loader->takeDeferredError());
    ASSERT_NE(l.engine.library.clip("pop"), nullptr);
    EXPECT_EQ(l.engine.library.clip("pop")->samples.size(), 3u);

    // A broken file cannot throw through the game's code: it waits for the runner.
    EXPECT_EQ(l.engine.library.blueprint("Broken"), nullptr);
    // Taking the error also clears it, which is why the second take below finds nothing.
    auto err = l.loader->takeDeferredError();
    ASSERT_TRUE(err);
    EXPECT_EQ(err->id(), pf::ContentErrorId::UnknownKey);
    // Asked again (as a game may each frame), the answer is the same and said only once.
    EXPECT_EQ(l.engine.library.blueprint("Broken"), nullptr);
    EXPECT_FALSE(l.loader->takeDeferredError());
}

TEST(ContentLoader, AbsolutePathsReachObjectsKeptFromAnEarlierScene) {
    ContentDir dir;
    dir.write("scenes/Start.json", R"({"objects": [{"name": "SceneMover"}]})");
    dir.write("scenes/Level1.json", R"({"objects": [{"name": "UI", "components": [{"type": "Everything", "target": "/SceneMover"}]}]})");
    Loaded l(dir);
    l.engine.loadScene("Start");
    SceneObject* mover = l.at("/SceneMover");
    l.engine.world.keepAcrossLoads(mover);
    // The request is carried out within the next frame, so one frame must run before the new scene
    // can be checked.
    l.engine.world.requestLoad("Level1");
    l.engine.frame(1.f / 60);
    EXPECT_EQ(l.engine.world.activeSceneName(), "Level1");
    // The path is absolute and the mover is not in Level1's file, so it must be found among the
    // objects already in the world.
    EXPECT_EQ(l.at("/UI")->get<Everything>()->target, mover);
}
