#include "expressions/string_storage.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/runtime.h"
#include "tests/support/case_names.h"
#include "tests/support/session.h"

namespace kova {
namespace {

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string text_of(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

class StringPool : public ::testing::Test {
  protected:
    void SetUp() override { CreateStringStorage(rt, 1000); }

    std::uint16_t make(std::string_view text) { return MakeString(rt, bytes_of(text)); }
    const StringSlot& slot_of(std::uint16_t id) {
        return strings.StringSlotTable[strings.StringIdTable[id]];
    }
    std::string fetch(std::uint16_t id, std::uint16_t length) {
        return text_of(FetchString(rt, id, length).bytes());
    }

    testing::Session session;
    Runtime& rt = session.rt();
    StringStorage& strings = rt.strings;
};

struct CapacityCase {
    std::size_t length;
    std::uint32_t capacity;
};

void PrintTo(const CapacityCase& c, std::ostream* os) {
    *os << "length " << c.length << " capacity " << c.capacity;
}

class StringCapacity : public StringPool, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(StringCapacity, GrowsByATenthAndAtLeastOne) {
    const std::uint16_t id = make(std::string(GetParam().length, 'x'));
    EXPECT_EQ(slot_of(id).capacity, GetParam().capacity);
    EXPECT_EQ(slot_of(id).offset, 1u);
    EXPECT_EQ(strings.PoolTop, 1 + GetParam().capacity);
}

INSTANTIATE_TEST_SUITE_P(Lengths, StringCapacity,
                         ::testing::Values(CapacityCase{0, 1}, CapacityCase{9, 10},
                                           CapacityCase{10, 11}, CapacityCase{19, 20},
                                           CapacityCase{20, 22}, CapacityCase{25, 27},
                                           CapacityCase{100, 110}, CapacityCase{65535, 72088}),
                         testing::CaseName());

TEST_F(StringPool, StartsEmptyWithTheVariableBlockSize) {
    EXPECT_EQ(strings.PoolSize(), 1000u);
    EXPECT_EQ(PoolFreeSpace(rt), 999);
    EXPECT_EQ(strings.StringIdTable.size(), 100u);
    EXPECT_EQ(strings.StringSlotTable.size(), 100u);
    EXPECT_EQ(strings.FreeIdList.size(), 40u);
}

TEST_F(StringPool, StoreKeepsTheSlotUntilLessThanHalfIsUsed) {
    const std::uint16_t id = make("0123456789");  // capacity 11
    EXPECT_EQ(StoreString(rt, id, bytes_of("abcde")), id);
    EXPECT_EQ(slot_of(id).capacity, 11u);
    EXPECT_EQ(strings.PoolGarbage, 0u);
    EXPECT_EQ(StoreString(rt, id, bytes_of("wxyz")), id);
    EXPECT_EQ(slot_of(id).capacity, 4u);
    EXPECT_EQ(strings.PoolGarbage, 7u);
    EXPECT_EQ(fetch(id, 4), "wxyz");
}

TEST_F(StringPool, StoreThatDoesNotFitMovesToTheEndWithTheSameId) {
    const std::uint16_t id = make("0123456789");
    const std::uint16_t other = make("x");
    EXPECT_EQ(StoreString(rt, id, bytes_of("abcdefghijkl")), id);
    EXPECT_EQ(slot_of(id).capacity, 13u);
    EXPECT_EQ(slot_of(id).offset, 1u + 11 + 2);
    EXPECT_EQ(strings.PoolGarbage, 11u);
    EXPECT_EQ(fetch(id, 12), "abcdefghijkl");
    EXPECT_EQ(fetch(other, 1), "x");
}

TEST_F(StringPool, ReleasingTheLastStringLowersTheTopAndCountsGarbage) {
    make("abc");
    const std::uint16_t last = make("defgh");
    const std::uint32_t top = strings.PoolTop;
    ReleaseString(rt, last);
    EXPECT_EQ(strings.PoolTop, top - 6);
    EXPECT_EQ(strings.PoolGarbage, 6u);
    EXPECT_TRUE(FetchString(rt, last, 5).block.empty());
}

TEST_F(StringPool, ReleasedIdsAreReusedLastInFirstOutAndNeverTwice) {
    const std::uint16_t a = make("a");
    const std::uint16_t b = make("b");
    ReleaseString(rt, a);
    ReleaseString(rt, b);
    ReleaseString(rt, b);  // a second release of the same id changes nothing
    ReleaseString(rt, 0);
    EXPECT_EQ(make("c"), b);
    EXPECT_EQ(make("d"), a);
    EXPECT_EQ(make("e"), 3);
}

TEST_F(StringPool, CompactionKeepsTheOrderOfMaking) {
    const std::uint16_t a = make("aaa");
    const std::uint16_t b = make("bbbbbbbbbb");
    const std::uint16_t c = make("cc");
    const std::uint16_t d = make("dddd");
    ReleaseString(rt, b);
    StoreString(rt, d, bytes_of("d"));  // shrinks: 5 to 1
    CompactPool(rt, Compaction::Forced);
    EXPECT_EQ(strings.PoolGarbage, 0u);
    EXPECT_EQ(strings.SlotCount, 3u);
    EXPECT_EQ(strings.StringIdTable[a], 1);
    EXPECT_EQ(strings.StringIdTable[c], 2);
    EXPECT_EQ(strings.StringIdTable[d], 3);
    EXPECT_EQ(slot_of(a).offset, 1u);
    EXPECT_EQ(slot_of(c).offset, 5u);
    EXPECT_EQ(slot_of(d).offset, 8u);
    EXPECT_EQ(strings.PoolTop, 9u);
    EXPECT_EQ(fetch(a, 3) + fetch(c, 2) + fetch(d, 1), "aaaccd");
}

TEST_F(StringPool, CompactsOnlyWhenGarbageExceedsAFifth) {
    const std::uint16_t big = make(std::string(180, 'g'));  // capacity 198
    make("keep");
    ReleaseString(rt, big);
    CompactPool(rt, Compaction::WhenWorthIt);
    EXPECT_EQ(strings.PoolGarbage, 198u);        // 198 is not above 200
    StoreString(rt, make("xyz"), bytes_of(""));  // shrinks: 4 more bytes of garbage
    CompactPool(rt, Compaction::WhenWorthIt);
    EXPECT_EQ(strings.PoolGarbage, 0u);
}

TEST_F(StringPool, GrowsByTheMissingCapacity) {
    make(std::string(900, 'a'));  // capacity 990, top 991
    const std::uint16_t id = make(std::string(30, 'b'));
    EXPECT_EQ(strings.PoolSize(), 1000u + 33);
    EXPECT_EQ(fetch(id, 30), std::string(30, 'b'));
}

TEST_F(StringPool, ShrinksAfterACompactionThatLeavesMuchRoom) {
    SetPoolSize(rt, 50000);
    const std::uint16_t big = make(std::string(20000, 'a'));
    make("ab");
    ReleaseString(rt, big);
    CompactPool(rt, Compaction::Forced);
    EXPECT_EQ(strings.PoolTop, 4u);
    EXPECT_EQ(strings.PoolSize(), 24u);
}

struct PoolSizeCase {
    std::int32_t requested;
    std::int32_t result;
    std::uint32_t size_after;
};

void PrintTo(const PoolSizeCase& c, std::ostream* os) {
    *os << "request " << c.requested << " gives " << c.result << " size " << c.size_after;
}

class PoolSizeRequest : public StringPool, public ::testing::WithParamInterface<PoolSizeCase> {};

TEST_P(PoolSizeRequest, FollowsTheRules) {
    make(std::string(90, 'x'));  // top 100
    EXPECT_EQ(SetPoolSize(rt, GetParam().requested), GetParam().result);
    EXPECT_EQ(strings.PoolSize(), GetParam().size_after);
}

INSTANTIATE_TEST_SUITE_P(Requests, PoolSizeRequest,
                         ::testing::Values(PoolSizeCase{0, 1000, 1000},     // asks for the size
                                           PoolSizeCase{1000, 1000, 1000},  // unchanged
                                           PoolSizeCase{4000, 4000, 4000},  // grows
                                           PoolSizeCase{500, 500, 500},     // shrinks above the top
                                           PoolSizeCase{100, 1000, 1000},   // at the top: unchanged
                                           PoolSizeCase{-5, 1000, 1000},    // negative: unchanged
                                           PoolSizeCase{1 << 30, 0, 1000}),
                         testing::CaseName());  // beyond the string space

TEST_F(StringPool, BeyondTheStringSpaceMakingFailsWithAnError) {
    strings.SpaceLimit = 2000;
    const std::uint16_t kept = make("kept");
    EXPECT_EQ(make(std::string(1900, 'x')), 0);
    EXPECT_EQ(rt.errors.ErrorCode, 14);
    EXPECT_EQ(rt.errors.ErrorText, "Out Of String Space");
    EXPECT_EQ(session.messages(), "MessageBox [FAILED TOTALLY]: Global alloc\n");
    EXPECT_EQ(strings.PoolSize(), 1000u);
    EXPECT_EQ(fetch(kept, 4), "kept");
}

TEST_F(StringPool, LongStringsKeepTheirNeighbours) {
    const std::uint16_t before = make("before");
    const std::string long_text(65535, 'L');
    const std::uint16_t id = make(long_text);
    const std::uint16_t after = make("after");
    EXPECT_EQ(StoreString(rt, id, bytes_of(std::string(65000, 'M'))), id);
    EXPECT_EQ(fetch(before, 6), "before");
    EXPECT_EQ(fetch(after, 5), "after");
    EXPECT_EQ(fetch(id, 65000), std::string(65000, 'M'));
}

TEST_F(StringPool, TablesGrowAsStringsAreMade) {
    std::vector<std::uint16_t> ids;
    for (int i = 0; i < 160; ++i)
        ids.push_back(make(std::to_string(i)));
    for (int i = 0; i < 160; ++i) {
        EXPECT_EQ(ids[i], i + 1);
        EXPECT_EQ(fetch(ids[i], static_cast<std::uint16_t>(std::to_string(i).size())),
                  std::to_string(i));
    }
    EXPECT_EQ(strings.StringIdTable.size(), 200u);
    EXPECT_EQ(strings.StringSlotTable.size(), 200u);
}

TEST_F(StringPool, AFetchReadsNoFurtherThanTheString) {
    const std::uint16_t id = make("abc");
    const StringTemporary copy = FetchString(rt, id, 500);  // a damaged length
    EXPECT_EQ(copy.length, 500);
    EXPECT_EQ(copy.block.size(), 501u);
    EXPECT_EQ(text_of(copy.bytes()).substr(0, 4), std::string("abc\0", 4));
}

TEST_F(StringPool, JoinOfAnEmptyLeftOperandMakesItsBlock) {
    StringTemporary left;
    StringTemporary right = MakeTemporary(std::string_view("ab"));
    JoinTemporaries(rt, left, right);
    EXPECT_EQ(std::vector<std::uint8_t>(left.block.begin(), left.block.end()),
              (std::vector<std::uint8_t>{'a', 'b', 0}));
    EXPECT_EQ(left.length, 2);
    EXPECT_FALSE(right.has_block());
}

// A left operand joined in its own block: bytes its block holds beyond its length are not
// kept, and bytes of its length its block lacks read as 0.
TEST_F(StringPool, AJoinKeepsNoMoreThanTheLeftOperandsBytes) {
    const std::uint8_t held[] = {'a', 'b', 'X', 'Y', 'Z'};
    // The first `count` bytes of `held` in a block, with another length.
    const auto temporary = [&](std::size_t count, std::uint16_t length) {
        StringTemporary made = MakeTemporary(std::span<const std::uint8_t>(held, count));
        made.length = length;
        return made;
    };
    struct Case {
        const char* name;
        StringTemporary left;
        std::vector<std::uint8_t> joined;
    };
    Case cases[] = {
        {"BlockBeyondItsLength", temporary(5, 2), {'a', 'b', 'c', 'd', 0}},
        {"LengthBeyondItsBlock", temporary(2, 4), {'a', 'b', 0, 0, 'c', 'd', 0}},
    };
    for (Case& c : cases) {
        StringTemporary right = MakeTemporary(std::string_view("cd"));
        JoinTemporaries(rt, c.left, right);
        EXPECT_EQ(std::vector<std::uint8_t>(c.left.block.begin(), c.left.block.end()), c.joined)
            << c.name;
        EXPECT_EQ(c.left.length, c.joined.size() - 1) << c.name;
    }
}

TEST_F(StringPool, JoinBeyondTheLongestStringKeepsTheLeftOperand) {
    StringTemporary left = MakeTemporary(bytes_of(std::string(40000, 'l')));
    StringTemporary right = MakeTemporary(bytes_of(std::string(30000, 'r')));
    JoinTemporaries(rt, left, right);
    EXPECT_EQ(rt.errors.ErrorCode, 14);
    EXPECT_EQ(left.length, 40000);
    EXPECT_FALSE(right.has_block());
}

TEST_F(StringPool, TemporariesOfTextEndAtTheFirstZero) {
    const StringTemporary text = MakeTemporary(std::string_view("ab\0cd", 5));
    EXPECT_EQ(text.length, 2);
    const StringTemporary bytes = MakeTemporary(bytes_of(std::string_view("ab\0cd", 5)));
    EXPECT_EQ(bytes.length, 5);
    EXPECT_EQ(bytes.block.size(), 6u);
}

}  // namespace
}  // namespace kova
