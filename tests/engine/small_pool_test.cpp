// The block pool behind game objects and components: blocks never overlap,
// whatever mix of sizes is taken and given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/SmallPool.h"

using eng::SmallPool;

namespace {
struct Block {
    unsigned char* p;
    size_t size;
    unsigned char mark;
};

bool intact(const Block& b) {
    for (size_t i = 0; i < b.size; ++i)
        if (b.p[i] != b.mark) return false;
    return true;
}
} // namespace

TEST(SmallPool, BlocksOfMixedSizesNeverOverlapAcrossReuse) {
    std::vector<Block> live;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    unsigned char mark = 1;
    auto take = [&] {
        // Mostly small sizes, some past the largest pooled size, some exact multiples.
        const size_t size = next() % 4 == 0 ? 16 * (1 + next() % 70) : 1 + next() % 1100;
        auto* p = static_cast<unsigned char*>(SmallPool::allocate(size));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
        std::memset(p, mark, size);
        live.push_back({p, size, mark});
        mark = static_cast<unsigned char>(mark % 250 + 1);
    };
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 400; ++i) take();
        for (auto& b : live) ASSERT_TRUE(intact(b)) << "block of " << b.size << " bytes overwritten";
        // Give back every other block so the next round reuses them.
        std::vector<Block> kept;
        for (size_t i = 0; i < live.size(); ++i) {
            if (i % 2 == 0) SmallPool::release(live[i].p, live[i].size);
            else kept.push_back(live[i]);
        }
        live = std::move(kept);
    }
    for (auto& b : live) {
        ASSERT_TRUE(intact(b));
        SmallPool::release(b.p, b.size);
    }
}

TEST(SmallPool, ContainersOnThePoolKeepTheirItemsWhileTheyGrowAndShrink) {
    // Lists growing at different rates take, give back and take again blocks
    // of every size class, and move past the largest pooled size to the heap.
    using List = std::vector<uint32_t, eng::PoolAllocator<uint32_t>>;
    std::vector<List> lists(24);
    auto expectIntact = [&](size_t k) {
        for (size_t i = 0; i < lists[k].size(); ++i)
            ASSERT_EQ(lists[k][i], static_cast<uint32_t>(k * 100000 + i)) << "list " << k << " item " << i;
    };
    for (int step = 0; step < 800; ++step) {
        for (size_t k = 0; k < lists.size(); ++k) {
            if (step % (k % 5 + 1)) continue;
            lists[k].push_back(static_cast<uint32_t>(k * 100000 + lists[k].size()));
        }
        if (step % 50 == 49) {
            for (size_t k = 0; k < lists.size(); k += 3) {
                lists[k].resize(lists[k].size() / 2);
                lists[k].shrink_to_fit();
            }
            for (size_t k = 0; k < lists.size(); ++k) expectIntact(k);
        }
    }
    size_t longest = 0;
    for (const List& l : lists) longest = std::max(longest, l.size());
    EXPECT_GT(longest * sizeof(uint32_t), 1024u) << "the longest list should have left the pool";
    const List copy = lists[1];
    lists[1].clear();
    lists[1].shrink_to_fit();
    for (size_t k = 0; k < lists.size(); ++k) expectIntact(k);
    lists[1] = copy;
    expectIntact(1);
}
