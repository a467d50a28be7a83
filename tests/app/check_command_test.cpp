#include <gtest/gtest.h>

#include "run_program.h"

using app_test::Ran;
using app_test::runRetinue;

namespace {
const std::string kData = RETINUE_TEST_DATA;
}

TEST(CheckCommand, SoundFilesPassAndEachProblemGetsOneLine) {
    const Ran good = runRetinue({"check", kData + "/content/scenes/Sample.json"});
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_EQ(good.out, "");

    const Ran bad = runRetinue({"check", kData + "/content/scenes/Sample.json", kData + "/content/scenes/Broken.json",
                                kData + "/content/templates/Holey.json"});
    EXPECT_EQ(bad.status, 1);
    const auto lines = bad.lines();
    ASSERT_EQ(lines.size(), 2u) << bad.out;
    EXPECT_NE(lines[0].find("Broken.json: /objects/0/components/0/sise: "), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Holey.json: /components/0/label: a string"), std::string::npos) << lines[1];

    const Ran all = runRetinue({"check"}, "RETINUE_CONTENT=" + kData + "/content");
    EXPECT_EQ(all.status, 1);
    EXPECT_EQ(all.lines().size(), 2u) << all.out;
}

TEST(CheckCommand, TheGamesOwnContentIsSound) {
    const Ran r = runRetinue({"check"});
    EXPECT_EQ(r.status, 0) << r.out;
}
