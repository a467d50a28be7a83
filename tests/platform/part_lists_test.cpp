#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/scene/part_lists.h"

namespace {

using Lists = pf::PartLists<std::unique_ptr<int>, int*>;

std::vector<int> firsts(Lists& l) {
    std::vector<int> out;
    for (const auto& p : l.firsts()) out.push_back(*p);
    return out;
}

std::vector<int*> seconds(Lists& l) { return {l.seconds().begin(), l.seconds().end()}; }

}  // namespace

// The two lists share one block, components first: every way the first list grows or
// shrinks moves the second along whole and in order, from one entry in place to a block.
TEST(PartLists, EachListKeepsItsEntriesInOrderWhateverTheOtherDoes) {
    int a = 0, b = 0, c = 0;
    Lists l;
    l.seconds().push_back(&a);  // one entry: in place
    EXPECT_EQ(seconds(l), (std::vector<int*>{&a}));
    l.firsts().push_back(std::make_unique<int>(1));  // to a block: the child moves behind it
    l.seconds().push_back(&b);
    l.firsts().push_back(std::make_unique<int>(2));
    l.firsts().push_back(std::make_unique<int>(3));
    l.seconds().push_back(&c);
    EXPECT_EQ(firsts(l), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(seconds(l), (std::vector<int*>{&a, &b, &c}));

    l.firsts().erase(l.firsts().begin() + 1);
    EXPECT_EQ(firsts(l), (std::vector<int>{1, 3}));
    EXPECT_EQ(seconds(l), (std::vector<int*>{&a, &b, &c}));
    l.seconds().erase(l.seconds().begin());
    l.seconds()[0] = &c;
    EXPECT_EQ(seconds(l), (std::vector<int*>{&c, &c}));
    l.firsts().clear();
    EXPECT_TRUE(l.firsts().empty());
    EXPECT_EQ(seconds(l), (std::vector<int*>{&c, &c}));

    Lists one;
    one.firsts().push_back(std::make_unique<int>(7));  // a single component in place
    one.reserve(1);
    EXPECT_EQ(firsts(one), (std::vector<int>{7}));
    one.seconds().push_back(&a);  // and out to a block with its child
    EXPECT_EQ(firsts(one), (std::vector<int>{7}));
    EXPECT_EQ(seconds(one), (std::vector<int*>{&a}));
}
