// The page's address: what it asks the game for, and which input scripts it may name.
#include "app/web/page_options.h"

#include <gtest/gtest.h>

namespace {

using app::web::parsePageQuery;
using app::web::shippedFile;

// A table of query strings goes through parsePageQuery, and five fields of each result are
// compared. Keys without a value, `bench` and `each`, switch a flag on. In the escaped case `%31`
// becomes "1" and `%2F` becomes "/", so it names the same scene and script as the plain one.
TEST(PageOptions, ReadsTheQueryStringsTheTestsAndPlayersUse) {
    struct Case {
        const char* query;
        const char* scene;
        const char* input;
        bool bench, each;
        // Expected stopAt in seconds; -1 stands both for no `at` and for one that was refused,
        // such as "six" or 601.
        double at;
    };
    const Case cases[] = {
        {"", "", "", false, false, -1},
        {"?scene=Level1&input=scripts/level1_win.txt", "Level1", "scripts/level1_win.txt", false, false, -1},
        {"scene=Level1", "Level1", "", false, false, -1},  // without the '?'
        {"?bench", "", "", true, false, -1},
        {"?scene=Level%31&input=scripts%2Flevel1_win.txt&each&at=6", "Level1", "scripts/level1_win.txt", false, true, 6},
        {"?scene=A+B&utm_source=x&&", "A B", "", false, false, -1},  // unknown keys and empty parts
        {"?scene=%zz%4", "%zz%4", "", false, false, -1},               // broken escapes kept as they are
        {"?at=-1", "", "", false, false, -1},
        {"?at=six", "", "", false, false, -1},
        {"?at=601", "", "", false, false, -1},
    };
    for (const Case& c : cases) {
        const auto o = parsePageQuery(c.query);
        EXPECT_EQ(o.scene, c.scene) << c.query;
        EXPECT_EQ(o.input, c.input) << c.query;
        EXPECT_EQ(o.bench, c.bench) << c.query;
        EXPECT_EQ(o.eachFrame, c.each) << c.query;
        EXPECT_EQ(o.stopAt, c.at) << c.query;
    }
}

// A name is joined to the content folder only if it is plain. "scripts//x" and "./x" would not
// leave the folder, yet they are refused along with the absolute and climbing paths.
TEST(PageOptions, AnInputScriptMustStayInsideTheShippedContent) {
    EXPECT_EQ(shippedFile("/content", "scripts/level1_win.txt"), "/content/scripts/level1_win.txt");
    for (const char* bad : {"", "/etc/passwd", "../README.md", "scripts/../../x", "scripts//x", "./x", "scripts/", "a\\b"})
        EXPECT_FALSE(shippedFile("/content", bad)) << bad;
}

}  // namespace
