// The block pool behind game objects and components: blocks never overlap,
// whatever mix of sizes is taken and given back.
#include <gtest/gtest.h>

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
