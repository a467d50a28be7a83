/*
 * Feeds broken content to the loader and the checker and compares the kind, file and place of each
 * error they report. The main table writes its files into a temporary content directory, loads
 * scene A, and expects one exception and an untouched world. The same scene then goes through
 * checkFile, which returns a list of problems instead of throwing. Later tests cover a load made
 * inside a frame, several faults in one scene, collision fields, and the wording of messages.
 */
#include <gtest/gtest.h>

#include <map>

#include "content_fixture.h"

using namespace content_test;
using pf::ContentErrorId;

namespace {

// One broken scene and the error it must give. A null scene means that no file is written for A,
// which is how the missing scene is tried.
struct BadCase {
    const char* what;
    std::map<std::string, std::string> files;  // besides the scene A
    const char* scene;
    ContentErrorId id;
    const char* file;   // the file the message names (relative to the content dir)
    // For most content faults this is a JSON Pointer from the root of the named file; for JSON
    // that cannot be parsed it is a line and column, for a sound the chunk at fault.
    const char* place;
};

// Valid by itself, so that a case using it fails at the scene's override and not in the template.
const char* kGoodTemplate = R"({"name": "T", "components": [{"type": "Buddy"}]})";

// Children nested far past any scene: refused where the nesting passes the limit, before
// anything walks the tree.
std::string deeplyNested(int levels) {
    std::string s = R"({"objects": [)";
    // The children are closed again below, so the text is well formed and its depth is the one
    // thing wrong with it.
    for (int i = 0; i < levels; ++i) s += R"({"children": [)";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s + "]}";
}
// The expected column 896 follows from the text. The opening takes 13 characters and each level
// 14, so 63 levels end at column 895, with 2 + 2 * 63 = 128 brackets and braces open. The next
// brace would be the 129th and is refused. A change to the strings in deeplyNested moves this
// column.
const std::string kDeep = deeplyNested(10000);
// 256 bytes is past the 200 a name may have, so the name is refused as a missing template or clip
// rather than tried as a file.
const std::string kLongName(256, 'n');
// The table below keeps bare pointers into this string and its neighbours, so they must be defined
// above it and stay unchanged: objects of one source file that need dynamic initialisation are set
// up in the order they are written.
const std::string kLongTemplate = R"({"objects": [{"template": ")" + kLongName + R"("}]})";
const std::string kLongClip = R"({"objects": [{"name": "a", "components": [{"type": "Everything", "clip": ")" + kLongName + R"("}]}]})";
// The copy is named in a component's field, not as a child. Loading alone would not nest without
// end, but copying at run time could, so it counts as a cycle too.
const char* kSelfCopying = R"({"name": "T", "components": [{"type": "Everything", "spawn": "T"}]})";

// Numbers are picked so that a silent conversion would look valid: 4294967298 is 2^32 + 2 and
// would become 2 if cut to 32 bits. In places, a slash inside a key is written ~1, as JSON Pointer
// asks, so the override path Nobody/Here ends as Nobody~1Here. A fault inside a template names the
// template's file with a place counted from its root, not from the scene that uses it.
const BadCase kCases[] = {
    {"nesting ten thousand deep", {}, kDeep.c_str(), ContentErrorId::BadJson, "scenes/A.json", "line 1, column 896"},
    {"a number past a double", {}, R"({"objects": [{"name": "a", "position": [1e400, 0, 0]}]})",
     ContentErrorId::BadJson, "scenes/A.json", "line 1, column 45"},
    {"an int field past the int range", {},
     R"({"objects": [{"name": "a", "components": [{"type": "Buddy", "count": 4294967298}]}]})",
     ContentErrorId::WrongType, "scenes/A.json", "/objects/0/components/0/count"},
    {"a float field past a float", {},
     R"({"objects": [{"name": "a", "components": [{"type": "Everything", "speed": 1e39}]}]})",
     ContentErrorId::WrongType, "scenes/A.json", "/objects/0/components/0/speed"},
    {"a count past its bounds", {},
     R"({"objects": [{"name": "a", "components": [{"type": "Everything", "rows": 1000000000}]}]})",
     ContentErrorId::WrongType, "scenes/A.json", "/objects/0/components/0/rows"},
    {"a count below its bounds", {}, R"({"objects": [{"name": "a", "components": [{"type": "Everything", "rows": -5}]}]})",
     ContentErrorId::WrongType, "scenes/A.json", "/objects/0/components/0/rows"},
    {"a bounded list too long", {},
     R"({"objects": [{"name": "a", "components": [{"type": "Everything", "sizes": [1, 2, 3, 4]}]}]})",
     ContentErrorId::WrongType, "scenes/A.json", "/objects/0/components/0/sizes"},
    {"a bounded list with an item past its bounds", {},
     R"({"objects": [{"name": "a", "components": [{"type": "Everything", "sizes": [1, 0]}]}]})",
     ContentErrorId::WrongType, "scenes/A.json", "/objects/0/components/0/sizes"},
    {"a template name too long for a file", {}, kLongTemplate.c_str(), ContentErrorId::MissingTemplate,
     "scenes/A.json", "/objects/0/template"},
    {"a clip name too long for a file", {}, kLongClip.c_str(), ContentErrorId::MissingClip, "scenes/A.json",
     "/objects/0/components/0/clip"},
    {"a NUL in a key", {}, "{\"objects\": [{\"name\": \"a\", \"po\\u0000s\": 1}]}", ContentErrorId::UnknownKey,
     "scenes/A.json", "/objects/0/po\\u0000s"},
    {"an empty reference", {}, R"({"objects": [{"name": "a", "components": [{"type": "Everything", "target": ""}]}]})",
     ContentErrorId::DanglingReference, "scenes/A.json", "/objects/0/components/0/target"},
    {"a reference with an empty name", {},
     R"({"objects": [{"name": "a", "components": [{"type": "Everything", "target": "//a"}]}]})",
     ContentErrorId::DanglingReference, "scenes/A.json", "/objects/0/components/0/target"},
    {"a reference ending in a slash", {},
     R"({"objects": [{"name": "a", "components": [{"type": "Everything", "target": "./"}]}]})",
     ContentErrorId::DanglingReference, "scenes/A.json", "/objects/0/components/0/target"},
    {"a template whose copies copy it", {{"templates/T.json", kSelfCopying}}, R"({"objects": [{"template": "T"}]})",
     ContentErrorId::TemplateCycle, "templates/T.json", "/components/0/spawn"},
    {"a template whose copies copy it through another",
     {{"templates/T.json", R"({"name": "T", "components": [{"type": "Everything", "spawn": "U"}]})"},
      {"templates/U.json", R"({"name": "U", "children": [{"name": "q", "components": [{"type": "Everything", "spawn": "T"}]}]})"}},
     R"({"objects": [{"name": "a", "components": [{"type": "Everything", "spawn": "T"}]}]})",
     ContentErrorId::TemplateCycle, "templates/T.json", "/components/0/spawn"},
    {"a sample rate past 2^31", {{"sounds/x.wav", [] {
         // A well-formed mono sound of 16 bits, so the changed rate is its only fault.
         std::string w = wavBytes(1, 16, 1, {0});
         // A WAV header stores the rate low byte first in bytes 24 to 27. The last of them weighs
         // 2^24, and 0x80 times that is 2^31, one more than a signed 32-bit int can hold.
         w[27] = char(0x80);  // the rate's top byte: 2^31 and more
         return w;
     }()}},
     R"({"objects": [{"name": "a", "components": [{"type": "Everything", "clip": "x"}]}]})", ContentErrorId::BadClip,
     "sounds/x.wav", "fmt chunk"},
    {"bad JSON", {}, "{\"objects\": [\n  {\"name\": \"a\",}\n]}", ContentErrorId::BadJson, "scenes/A.json",
     "line 2, column 16"},
    {"unknown key on an object", {}, R"({"objects": [{"name": "a", "postion": [0, 0, 0]}]})",
     ContentErrorId::UnknownKey, "scenes/A.json", "/objects/0/postion"},
    {"unknown key on the scene", {}, R"({"objects": [], "object": []})", ContentErrorId::UnknownKey,
     "scenes/A.json", "/object"},
    {"unknown component", {}, R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
     ContentErrorId::UnknownComponent, "scenes/A.json", "/objects/0/components/0/type"},
    {"unknown field", {}, R"({"objects": [{"name": "a", "components": [{"type": "Buddy", "cuont": 1}]}]})",
     ContentErrorId::UnknownField, "scenes/A.json", "/objects/0/components/0/cuont"},
    {"wrong type: fraction for an int", {},
     R"({"objects": [{"name": "a", "components": [{"type": "Buddy", "count": 1.5}]}]})", ContentErrorId::WrongType,
     "scenes/A.json", "/objects/0/components/0/count"},
    {"wrong type: two numbers for a position", {}, R"({"objects": [{"name": "a", "children": [{"name": "b", "position": [1, 2]}]}]})",
     ContentErrorId::WrongType, "scenes/A.json", "/objects/0/children/0/position"},
    {"dangling reference", {},
     R"({"objects": [{"name": "a", "components": [{"type": "Everything", "targets": ["/a", "/b"]}]}]})",
     ContentErrorId::DanglingReference, "scenes/A.json", "/objects/0/components/0/targets/1"},
    {"component reference to an object without it", {},
     R"({"objects": [{"name": "a", "components": [{"type": "Everything", "buddy": "."}]}]})",
     ContentErrorId::DanglingReference, "scenes/A.json", "/objects/0/components/0/buddy"},
    {"absolute reference inside a template",
     {{"templates/T.json", R"({"name": "T", "components": [{"type": "Everything", "target": "/a"}]})"}},
     R"({"objects": [{"name": "a"}, {"template": "T"}]})", ContentErrorId::DanglingReference, "templates/T.json",
     "/components/0/target"},
    {"override path leads nowhere", {{"templates/T.json", kGoodTemplate}},
     R"({"objects": [{"template": "T", "overrides": {"Nobody/Here": {"active": false}}}]})",
     ContentErrorId::DanglingReference, "scenes/A.json", "/objects/0/overrides/Nobody~1Here"},
    {"missing template", {}, R"({"objects": [{"template": "Gone"}]})", ContentErrorId::MissingTemplate,
     "scenes/A.json", "/objects/0/template"},
    {"template named by a path", {}, R"({"objects": [{"template": "../scenes/A"}]})",
     ContentErrorId::MissingTemplate, "scenes/A.json", "/objects/0/template"},
    {"missing template in a field", {},
     R"({"objects": [{"name": "a", "components": [{"type": "Everything", "spawn": "Gone"}]}]})",
     ContentErrorId::MissingTemplate, "scenes/A.json", "/objects/0/components/0/spawn"},
    {"template cycle",
     {{"templates/T.json", R"({"name": "T", "children": [{"template": "U"}]})"},
      {"templates/U.json", R"({"name": "U", "children": [{"template": "T"}]})"}},
     R"({"objects": [{"template": "T"}]})", ContentErrorId::TemplateCycle, "templates/U.json",
     "/children/0/template"},
    {"broken template", {{"templates/T.json", R"({"name": "T", "components": [{"type": "Buddy", "count": "1"}]})"}},
     R"({"objects": [{"template": "T"}]})", ContentErrorId::WrongType, "templates/T.json", "/components/0/count"},
    {"missing clip", {}, R"({"objects": [{"name": "a", "components": [{"type": "Everything", "clips": ["x"]}]}]})",
     ContentErrorId::MissingClip, "scenes/A.json", "/objects/0/components/0/clips/0"},
    {"bad clip", {{"sounds/x.wav", wavBytes(1, 8, 1, {0})}},
     R"({"objects": [{"name": "a", "components": [{"type": "Everything", "clip": "x"}]}]})", ContentErrorId::BadClip,
     "sounds/x.wav", "fmt chunk"},
    {"missing scene", {}, nullptr, ContentErrorId::MissingScene, "scenes/A.json", "file"},
};

// Holds no state: each case makes its own directory, engine and loader in the test body.
class RefusedFiles : public testing::TestWithParam<BadCase> {};

}  // namespace

// Runs one row of the table through the loader and then, if there is a scene file, through the
// checker. A new row needs a fault that gives exactly one problem, since the checker reads on
// after the first.
TEST_P(RefusedFiles, NameTheKindTheFileAndThePlaceAndBuildNothing) {
    const BadCase& c = GetParam();
    ContentDir dir;
    for (const auto& [path, text] : c.files) dir.write(path, text);
    if (c.scene) dir.write("scenes/A.json", c.scene);
    Loaded l(dir);
    // An object from before the load makes the later count of 1 prove two things: nothing of the
    // broken scene was added, and the world was not emptied on the way to the failure.
    l.engine.world.create("KeptBefore");

    try {
        l.loader->loadScene("A");
        // Ends the test here when loading succeeds, so the checks below run just for refused
        // scenes.
        FAIL() << "loaded a broken scene";
    } catch (const pf::ContentError& e) {
        EXPECT_EQ(e.id(), c.id) << e.what();
        // The table holds a path relative to the content directory, while the error carries the
        // full one.
        EXPECT_EQ(e.file(), (dir.path() / c.file).string());
        EXPECT_EQ(e.place(), c.place);
        // The message must begin with file, place and a colon after each, so that the reason
        // follows in a form a reader or a tool can split.
        EXPECT_EQ(std::string(e.what()).rfind(e.file() + ": " + e.place() + ": ", 0), 0u) << e.what();
    }
    EXPECT_EQ(l.engine.world.objectCount(), 1u);
    // T may have been read without fault before the scene failed, as in the row with the bad
    // override. It must not stay in the library even then.
    EXPECT_FALSE(l.engine.library.hasBlueprint("T"));

    // The checker sees the same problem.
    if (c.scene) {
        // Without a scene file there is nothing to hand to the checker, so the missing scene is a
        // matter for the loader alone.
        auto problems = pf::checkFile(testRegistry(), dir.path() / "scenes/A.json");
        // The message is built only when the count is wrong. With an empty list, at(0) throws,
        // which also fails the test.
        ASSERT_EQ(problems.size(), 1u) << problems.size() << " problems; first: " << problems.at(0).what();
        EXPECT_EQ(problems[0].id(), c.id);
        EXPECT_EQ(problems[0].place(), c.place);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RefusedFiles, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BadCase>& info) {
                             std::string n;
                             // googletest takes letters, digits and underscores in a test's name
                             // and wants the names unique. "bad JSON" becomes bad_JSON, so two
                             // rows whose texts differ in punctuation alone would clash.
                             for (const char* p = info.param.what; *p; ++p) n += std::isalnum(*p) ? *p : '_';
                             return n;
                         });

TEST(ContentErrors, EveryIdHasItsOwnSlug) {
    // The slug is the enumerator's name in lower case, with a hyphen between its words; these
    // three stand as samples.
    EXPECT_STREQ(pf::contentErrorSlug(ContentErrorId::BadJson), "bad-json");
    EXPECT_STREQ(pf::contentErrorSlug(ContentErrorId::DanglingReference), "dangling-reference");
    EXPECT_STREQ(pf::contentErrorSlug(ContentErrorId::MissingScene), "missing-scene");
}

TEST(ContentErrors, ARefusedSceneLoadedByTheLoopEndsTheFrameWithTheError) {
    ContentDir dir;
    dir.write("scenes/Good.json", R"({"objects": [{"name": "g"}]})");
    dir.write("scenes/Bad.json", R"({"objects": [{"name": "b", "components": [{"type": "Nope"}]}]})");
    Loaded l(dir);
    // The first scene is good and loaded directly, so the engine is in normal running when the bad
    // one is asked for.
    l.engine.loadScene("Good");
    // This just leaves a request. The file is read inside the next frame, which is why the
    // exception is expected from frame and not from here.
    l.engine.world.requestLoad("Bad");
    EXPECT_THROW(l.engine.frame(1.f / 60), pf::ContentError);
}

TEST(ContentErrors, TheCheckerReadsOnAndReportsEveryProblemOnce) {
    ContentDir dir;
    // A number where a tag's text belongs. The scene uses this template twice, yet its problem
    // must be listed once.
    dir.write("templates/T.json", R"({"name": "T", "tag": 3})");
    // Faults of several kinds in one file: an unknown key, a count that is text and an unknown
    // component on the first object, the broken template twice, and a reference that leads nowhere
    // on the last.
    const auto scene = dir.write("scenes/A.json", R"({"objects": [
      {"name": "a", "postion": [0, 0, 0], "components": [{"type": "Buddy", "count": "x"}, {"type": "Nope"}]},
      {"template": "T"}, {"template": "T", "name": "T2"},
      {"name": "b", "components": [{"type": "Everything", "target": "/nowhere"}]}
    ]})");
    const auto problems = pf::checkFile(testRegistry(), scene);
    std::vector<std::string> seen;
    // Reduced to file name and place, because the temporary directory's path changes from run to
    // run.
    for (const auto& p : problems) seen.push_back(fs::path(p.file()).filename().string() + " " + p.place());
    // References are resolved only in a file that reads cleanly: a dropped piece would make
    // every path into it look dangling.
    EXPECT_EQ(seen, (std::vector<std::string>{"A.json /objects/0/postion", "A.json /objects/0/components/0/count",
                                              "A.json /objects/0/components/1/type", "T.json /tag"}));

    // This file reads cleanly apart from its references, so they do get resolved.
    const auto refs = dir.write("scenes/B.json", R"({"objects": [
      {"name": "b", "components": [{"type": "Everything", "target": "/nowhere", "targets": [".", "Gone"], "buddy": "."}]}
    ]})");
    const auto dangling = pf::checkFile(testRegistry(), refs);
    // The three are /nowhere, Gone, and the buddy reference: it finds its own object, but that
    // object has no Buddy component. The "." in targets asks for an object and is fine.
    ASSERT_EQ(dangling.size(), 3u);
    for (const auto& p : dangling) EXPECT_EQ(p.id(), ContentErrorId::DanglingReference) << p.what();
}

TEST(EngineFields, BadCollisionLayersAndMasksAreRefusedWithTheirPlace) {
    // A registry of the platform's own components is enough here, as BoxVolume is one of them.
    pf::Registry registry;
    pf::registerPlatformComponents(registry);
    struct Case {
        const char* value;
        const char* field;
    };
    // Layers run from 0 to 7, so 8 is the first one too high. 4294967296 is 2^32 and would turn
    // into layer 0 if cut to 32 bits, which is why it is tried both as a layer and inside a mask.
    const Case cases[] = {{R"("layer": 8)", "layer"}, {R"("layer": 1.5)", "layer"}, {R"("layer": 4294967296)", "layer"},
                          {R"("collidesWith": [4294967296])", "collidesWith"},
                          {R"("collidesWith": [0, -1])", "collidesWith"}, {R"("collidesWith": 3)", "collidesWith"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ContentDir dir;
        const auto file = dir.write("scenes/A.json", std::string(R"({"objects": [{"name": "a", "components": [{"type": "BoxVolume", )") +
                                                         c.value + "}]}]}");
        const auto problems = pf::checkFile(registry, file, dir.path());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].id(), ContentErrorId::WrongType);
        // For a mask the place names the whole field and not the item: [0, -1] is reported at
        // collidesWith, without an index.
        EXPECT_EQ(problems[0].place(), std::string("/objects/0/components/0/") + c.field);
    }
    ContentDir dir;
    // Both ends of the range must pass, so that the refusals above cannot come from a bound that
    // is too tight.
    const auto good = dir.write("scenes/A.json",
                                R"({"objects": [{"name": "a", "components": [{"type": "BoxVolume", "layer": 7, "collidesWith": [0, 7]}]}]})");
    EXPECT_TRUE(pf::checkFile(registry, good, dir.path()).empty());
}

// What the designer reads: the whole message, in words that point at the real fault.
TEST(ContentMessages, SayWhatIsWrongWithANameAndKeepEveryByteOfTheMessage) {
    // The scene is a std::string because one of the texts is put together with a name of 201
    // bytes, one more than the limit its message quotes.
    struct Case {
        std::string scene;
        const char* said;
    } cases[] = {
        {R"({"objects": [{"template": "../scenes/A"}]})", "names may not hold paths"},
        {R"({"objects": [{"template": ")" + std::string(201, 'n') + R"("}]})", "a name of at most 200 bytes, not 201"},
        {"{\"objects\": [{\"name\": \"a\", \"po\\u0000s\": 1}]}", "po\\u0000s: one of the object keys"},
        {R"({"objects": [{"name": "a", "position": [1e400, 0, 0]}]})", "number overflow parsing '1e400'"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Everything", "sizes": [1, 2, 3, 4]}]}]})",
         "an array of at most 3 integers from 1 to 10"},
    };
    for (const Case& c : cases) {
        ContentDir dir;
        dir.write("scenes/A.json", c.scene);
        auto problems = pf::checkFile(testRegistry(), dir.path() / "scenes/A.json");
        ASSERT_EQ(problems.size(), 1u) << c.scene;
        // Looks for a part of the message, as the whole begins with a temporary path.
        EXPECT_NE(std::string(problems[0].what()).find(c.said), std::string::npos) << problems[0].what();
    }
}
