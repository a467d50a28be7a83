// The JSON reader under every file the game reads: what a strict reader must refuse is
// refused with a place, nothing throws, and depth is limited before anything recurses.
#include <gtest/gtest.h>

#include <string>

#include "platform/json/json_text.h"

TEST(JsonText, RefusesWhatAStrictReaderMustRefuseWithAPlace) {
    // The explicit length 7 keeps the embedded zero byte, at which the string would otherwise end.
    // The last entry is 100000 brackets deep, so a reader that recursed before checking depth
    // could exhaust the stack.
    const std::string mustRefuse[] = {
        "", " ", "[", "]", "{", "[1,]", "[,1]", "{\"a\":1,}", "{\"a\" 1}", "{\"a\":}", "{1:1}", "['a']",
        "[1 2]", "1 2", "{}}", "tru", "nul", "[NaN]", "[Infinity]", "[-Infinity]", "[01]", "[-]", "[1.]",
        "[.5]", "[+1]", "[0x1]", "[1e]", "[1e+]", "[1e400]", "[-1e400]", "[\"abc]", "[\"\\x\"]",
        "[\"\\uD800x\"]", std::string("[\"a\tb\"]"), std::string("[\"a\0b\"]", 7), "[\"\xff\"]", "[\"\xc3\"]",
        "/* c */ 1", "[1] // c", "\xef\xbb\xbf", "[\"a\"\x01]", std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const std::string& text : mustRefuse) {
        // Cut to 20 bytes and made printable, as some inputs hold control bytes or are very long.
        SCOPED_TRACE(pf::printable(text.substr(0, 20)));
        const pf::ParsedJson p = pf::parseJsonText(text);
        EXPECT_FALSE(p.ok);
        EXPECT_FALSE(p.problem.empty());
        // A problem found at the end of the text may be placed one past its last byte.
        EXPECT_LE(p.byte, text.size() + 1);
        EXPECT_EQ(p.problem.find('\0'), std::string::npos);
    }
    for (const char* text : {"[]", "{}", "0", "-0.5e10", "[\"\\u00e9\\ud83d\\ude00\"]", "{\"a\": [1, {\"b\": null}]}",
                             " \n\t[true, false] "})
        EXPECT_TRUE(pf::parseJsonText(text).ok) << text;
}

TEST(JsonText, NestingIsMeasuredOutsideStringsAndRefusedAtTheFirstBracketTooDeep) {
    // Brackets inside a string are text and must not count towards the depth.
    const std::string inString = "[\"" + std::string(1000, '[') + "\"]";
    EXPECT_TRUE(pf::parseJsonText(inString).ok);
    const std::string atLimit = std::string(pf::kMaxJsonDepth, '[') + std::string(pf::kMaxJsonDepth, ']');
    EXPECT_TRUE(pf::parseJsonText(atLimit).ok);
    const pf::ParsedJson deeper = pf::parseJsonText("[" + atLimit + "]", pf::kMaxJsonDepth);
    EXPECT_FALSE(deeper.ok);
    // Bytes count from 1: with a limit of 3, "[[[[" would be refused at byte 4.
    EXPECT_EQ(deeper.byte, std::size_t(pf::kMaxJsonDepth) + 1);
}
