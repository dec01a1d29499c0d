#include "result_tree/tree_arena.h"

#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "afx/cstring.h"

namespace {

struct alignas(32) Wide {
    explicit Wide(CString text) : text(std::move(text)) {}
    CString text;
};

// The blocks go only with the last object, strong or weak, that was made in them.
TEST(TreeArenaTest, ObjectsKeepTheirArenaUntilTheLastOfThemHasGone) {
    auto arena = std::make_shared<CTreeArena>();
    const std::weak_ptr<CTreeArena> watch = arena;
    boost::shared_ptr<Wide> strong = MakeInArena<Wide>(arena, CString("first"));
    boost::weak_ptr<Wide> weak = MakeInArena<Wide>(arena, CString("second"));
    arena.reset();

    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(strong->text, "first");
    EXPECT_TRUE(weak.expired());
    strong.reset();
    EXPECT_FALSE(watch.expired());
    weak.reset();
    EXPECT_TRUE(watch.expired());
}

// While one thread makes objects, others let go of those made before, so that the count of objects comes to none again
// and again; the arena goes once the maker and the last object have.
TEST(TreeArenaTest, ObjectsMayGoOnOtherThreadsWhileMoreAreMade) {
    constexpr int kThreads = 4, kRounds = 200, kObjects = 50;
    auto arena = std::make_shared<CTreeArena>();
    const std::weak_ptr<CTreeArena> watch = arena;
    std::vector<std::thread> droppers;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<boost::shared_ptr<Wide>> made;
        for (int index = 0; index < kObjects; ++index)
            made.push_back(MakeInArena<Wide>(arena, CString("made")));
        droppers.emplace_back([made = std::move(made)]() mutable { made.clear(); });
        if (droppers.size() == kThreads) {
            for (std::thread& dropper : droppers)
                dropper.join();
            droppers.clear();
        }
    }
    boost::shared_ptr<Wide> kept = MakeInArena<Wide>(arena, CString("kept"));
    arena.reset();
    for (std::thread& dropper : droppers)
        dropper.join();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(kept->text, "kept");
    kept.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(TreeArenaTest, ObjectsAreAlignedAndApartAlsoBeyondABlock) {
    const auto arena = std::make_shared<CTreeArena>();
    std::vector<boost::shared_ptr<Wide>> objects;
    for (int index = 0; index < 5000; ++index)
        objects.push_back(MakeInArena<Wide>(arena, CString::Formatted("%d", index)));
    for (int index = 0; index < 5000; ++index) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(objects[index].get()) % alignof(Wide), 0u);
        EXPECT_EQ(objects[index]->text, CString::Formatted("%d", index));
    }
}

}  // namespace
