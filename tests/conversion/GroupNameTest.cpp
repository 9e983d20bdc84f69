#include <gtest/gtest.h>

#include <cstdint>

#include "grouping/GroupName.h"

namespace kelvane {
namespace {

class GroupNames : public ::testing::TestWithParam<std::pair<std::int64_t, std::string>> {};

TEST_P(GroupNames, FollowTheLetterTable)
{
    EXPECT_EQ(groupName(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Table, GroupNames,
    ::testing::Values(std::pair<std::int64_t, std::string>{0, ""}, std::pair<std::int64_t, std::string>{1, "A"},
        std::pair<std::int64_t, std::string>{26, "Z"}, std::pair<std::int64_t, std::string>{27, "["},
        std::pair<std::int64_t, std::string>{28, "\\"}, std::pair<std::int64_t, std::string>{32, "`"},
        std::pair<std::int64_t, std::string>{33, "a"}, std::pair<std::int64_t, std::string>{58, "z"},
        std::pair<std::int64_t, std::string>{59, "{"}, std::pair<std::int64_t, std::string>{62, "~"},
        std::pair<std::int64_t, std::string>{63, "\x7f"}, std::pair<std::int64_t, std::string>{64, "AA"},
        std::pair<std::int64_t, std::string>{65, "AB"}, std::pair<std::int64_t, std::string>{89, "AZ"},
        std::pair<std::int64_t, std::string>{90, "BA"}, std::pair<std::int64_t, std::string>{739, "ZZ"},
        std::pair<std::int64_t, std::string>{740, "AAA"}, std::pair<std::int64_t, std::string>{18315, "ZZZ"},
        std::pair<std::int64_t, std::string>{18316, "AAAA"},
        // The most groups a count can hold: the longest name, whole.
        std::pair<std::int64_t, std::string>{INT64_MAX, "CRPXNLSKVLJFFV"}));

// Past every change of length and of the letters' kind.
TEST(GroupNames, FollowOneAnotherAsTheirNumbersDo)
{
    char name[kMaxGroupName] = {};
    std::size_t size = 0;
    for (std::int64_t number = 1; number <= 20000; ++number) {
        size = putNextGroupName(number, name, size);
        ASSERT_EQ(std::string(name, size), groupName(number)) << "group " << number;
    }
}

}  // namespace
}  // namespace kelvane
