// `retinue check` on walls and bridges that lack a part the game cannot do without: each is
// named with the object's path, while a complete wall and bridge pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_program.h"
#include "tests/support/temp_dir.h"

using app_test::Ran;
using app_test::runRetinue;
namespace fs = std::filesystem;

namespace {

// A queen on a stretch of ground, and one piece in front of her.
std::string sceneWith(const std::string& piece) {
    // The piece is spliced in as the last element of the objects array, so it has to be one JSON
    // object with no comma after it.
    return R"({"objects": [
  {"name": "Queen", "tag": "Queen"},
  {"name": "Ground", "position": [0, 0, 40], "components": [{"type": "BoxVolume", "center": [0, -0.5, 0], "size": [17.52, 1, 100]}]},
  )" + piece + "\n]}\n";
}

// Builds a wall whose defaults are sound, so that a case spoils one thing at a time. `fields` is
// appended after "text" and must begin with a comma, while `shape` follows a comma already written
// and must not. `label` is the component type on the child that "text" names: passing "Renderer"
// keeps the child but takes its label away.
std::string wall(const std::string& fields, const char* label = "TextLabel", const char* shape = R"("column": 2, "wallWidth": 4)") {
    return R"({"name": "Wall", "tag": "Tembok", "position": [0, 0, 30],
    "components": [{"type": "BoxVolume", "isTrigger": true}, {"type": "TembokController", "quantity": 3, )" +
           std::string(shape) + R"(, "text": "Text")" + fields + R"(}],
    "children": [{"name": "Text", "components": [{"type": ")" + label + R"("}]}]})";
}

// Both pieces start with a comma because they are appended to the component's existing fields; a
// case leaves one out to make a wall without that part. "Block" is the template file written by
// the test below.
const std::string kBlock = R"(, "prefabCube": "Block")";
const std::string kColours = R"(, "possibleMaterials": [{"color": [1, 0, 0]}])";

// Without the bridge the parent keeps an empty component list and the BridgeIn trigger stays, so
// the only thing wrong is the parent that the trigger relies on.
std::string bridgeApproach(bool withBridge) {
    return R"({"name": "Bridge", "position": [0, 0, 60], "components": [)" +
           std::string(withBridge ? R"({"type": "BridgeController", "size": 3})" : "") + R"(],
    "children": [{"name": "BridgeIn", "tag": "BridgeIn", "components": [{"type": "BoxVolume", "isTrigger": true}]}]})";
}

// The child object is there either way; only its GateHandler comes and goes, so the check has to
// look at the components and not just at the child's name.
std::string redGate(bool withCounter) {
    return R"({"name": "RedGate", "tag": "RedGateBridge", "position": [0, 0, 60],
    "components": [{"type": "BoxVolume", "isTrigger": true}],
    "children": [{"name": "ParentGate_red_bridge", "components": [)" +
           std::string(withCounter ? R"({"type": "GateHandler", "quantity": 3, "tipeGate": 2})" : "") + "]}]}";
}

}  // namespace

// Each case is written as a scene in a private content folder and given to `retinue check`. A
// sound scene must end with status 0, and a spoiled one with status 1 and exactly one line. That
// line reads as the scene file, the complaint, what was expected, and the rule's name in brackets.
TEST(PieceCheck, AWallOrBridgeWithoutAPartItNeedsIsNamedWithItsPlace) {
    struct Case {
        const char* what;
        std::string piece;
        // For most cases this text begins with the object's path, so it pins the place as well as
        // the fault.
        const char* mentions;  // empty: the scene is sound
    } cases[] = {
        {"a complete wall", wall(kBlock + kColours), ""},
        {"a complete bridge approach", bridgeApproach(true), ""},
        {"a complete red gate", redGate(true), ""},
        {"no block template", wall(kColours), "/Wall: found a wall without prefabCube"},
        {"a block template without a body", wall(R"(, "prefabCube": "BareBlock")" + kColours), "\"BareBlock\" without a RigidBody"},
        {"no materials", wall(kBlock), "/Wall: found a wall without possibleMaterials"},
        {"no columns", wall(kBlock + kColours, "TextLabel", R"("column": 0, "wallWidth": 4)"), "/Wall: found a wall of 0 columns over a width of 4"},
        {"no width", wall(kBlock + kColours, "TextLabel", R"("column": 2, "wallWidth": 0)"), "/Wall: found a wall of 2 columns over a width of 0"},
        {"a label object without a label", wall(kBlock + kColours, "Renderer"), "/Wall: found a wall without a label"},
        {"a wall tag on a plain trigger", R"({"name": "Fake", "tag": "Tembok", "components": [{"type": "BoxVolume", "isTrigger": true}]})",
         "/Fake: found an object tagged \"Tembok\" without a TembokController"},
        {"an approach without its bridge", bridgeApproach(false), "/Bridge/BridgeIn: found a \"BridgeIn\" trigger whose parent"},
        {"a red gate without its counter", redGate(false), "/RedGate: found a red gate without its counter"},
    };
    const testsupport::TempDir temp("pieces");
    const fs::path content = temp.path() / "content";
    fs::create_directories(content / "scenes");
    fs::create_directories(content / "templates");
    // Both templates must exist before the first check: the BareBlock case is about a template
    // that is found but has no RigidBody, not about one that cannot be found.
    std::ofstream(content / "templates" / "Block.json")
        << R"({"name": "Block", "components": [{"type": "RigidBody", "constraints": 63}, {"type": "BoxVolume"}, {"type": "Renderer"}]})";
    std::ofstream(content / "templates" / "BareBlock.json") << R"({"name": "BareBlock", "components": [{"type": "Renderer"}]})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path scene = content / "scenes" / "Pieces.json";
        // The same file is overwritten for each case. The temporary stream closes at the end of
        // the statement, so the scene is complete on disk before the program reads it.
        std::ofstream(scene) << sceneWith(c.piece);
        // RETINUE_CONTENT points at the temporary folder, so that "Block" and "BareBlock" are
        // looked up among the templates written above.
        const Ran r = runRetinue({"check", scene.string()}, "RETINUE_CONTENT=" + content.string());
        if (!*c.mentions) {
            EXPECT_EQ(r.status, 0) << r.out << r.err;
            continue;
        }
        EXPECT_EQ(r.status, 1) << r.err;
        // An assertion and not an expectation, because the next lines read the first line of the
        // output. It also shows that one missing part is reported once, without follow-up
        // complaints.
        ASSERT_EQ(r.lines().size(), 1u) << r.out;
        const std::string line = r.lines()[0];
        EXPECT_EQ(line.rfind(scene.string() + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.mentions), std::string::npos) << line;
        EXPECT_NE(line.find("; expected "), std::string::npos) << line;
        EXPECT_NE(line.find("[piece-incomplete]"), std::string::npos) << line;
    }
}
