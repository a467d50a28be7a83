/*
 * Runs the program's check command on test data, on the game's own content and on loose files in a
 * temporary folder, and reads back its exit status and output. Sound input must give status 0. A
 * problem gives status 1 and a line with the file, the place in it and what is wrong.
 */
#include <gtest/gtest.h>

#include "run_program.h"
#include "tests/support/temp_dir.h"

using app_test::Ran;
using app_test::runRetinue;

namespace {
const std::string kData = RETINUE_TEST_DATA;
}

TEST(CheckCommand, SoundFilesPassAndEachProblemGetsOneLine) {
    const Ran good = runRetinue({"check", kData + "/content/scenes/Sample.json"});
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_EQ(good.out, "");

    // Sample.json is sound and adds no line, so the two lines come from the two faulty files, in
    // the order they were given.
    const Ran bad = runRetinue({"check", kData + "/content/scenes/Sample.json", kData + "/content/scenes/Broken.json",
                                kData + "/content/templates/Holey.json"});
    EXPECT_EQ(bad.status, 1);
    const auto lines = bad.lines();
    ASSERT_EQ(lines.size(), 2u) << bad.out;
    EXPECT_NE(lines[0].find("Broken.json: /objects/0/components/0/sise: "), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Holey.json: /components/0/label: expected a string, found 3 [wrong-type]"), std::string::npos) << lines[1];

    // With no path given, the whole content folder is checked, here the one the environment
    // variable points at.
    const Ran all = runRetinue({"check"}, "RETINUE_CONTENT=" + kData + "/content");
    EXPECT_EQ(all.status, 1);
    ASSERT_EQ(all.lines().size(), 3u) << all.out;  // the input script's typo too
    EXPECT_NE(all.lines()[2].find("typo.txt:3: "), std::string::npos) << all.out;
}

TEST(CheckCommand, TheGamesOwnContentIsSound) {
    const Ran r = runRetinue({"check"});
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(CheckCommand, ALooseSceneFileFindsItsTemplatesInTheContentDirectory) {
    const testsupport::TempDir temp("check");
    const std::filesystem::path& dir = temp.path();
    // The template is not beside the draft, so status 0 means it was found elsewhere.
    std::ofstream(dir / "draft.json") << R"({"objects": [{"template": "SampleCrate", "name": "Box"}]})";
    std::ofstream(dir / "typo.json") << R"({"objects": [{"template": "SampleCrat"}]})";
    const Ran good = runRetinue({"check", (dir / "draft.json").string()});
    EXPECT_EQ(good.status, 0) << good.out;
    const Ran bad = runRetinue({"check", (dir / "typo.json").string(), (dir / "absent.json").string()});
    EXPECT_EQ(bad.status, 1);
    ASSERT_EQ(bad.lines().size(), 2u) << bad.out;
    EXPECT_NE(bad.lines()[0].find("typo.json: /objects/0/template: "), std::string::npos) << bad.out;
    EXPECT_NE(bad.lines()[1].find("absent.json: file: "), std::string::npos) << bad.out;
}
