#include "foundation/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_made, g_deleted;
bool g_refuse;

struct Counted : SingletonTemplate<Counted> {
    Counted() {
        if (g_refuse)
            throw std::runtime_error("refused");
        std::this_thread::yield();
        ++g_made;
    }
    ~Counted() override { ++g_deleted; }
};

struct Destroyer : SingletonTemplate<Destroyer> {
    ~Destroyer() override { Counted::Destroy(); }
};

struct SingletonTest : testing::Test {
    void SetUp() override {
        DeleteAllSingletons();
        g_made = g_deleted = 0;
        g_refuse = false;
    }
};

}  // namespace

TEST_F(SingletonTest, RacingThreadsShareOneInstanceAlsoAfterDestroy) {
    for (int round = 1; round <= 20; ++round) {
        std::vector<std::jthread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back(&Counted::Instance);
        threads.clear();
        ASSERT_EQ(g_made, round);
        Counted::Destroy();
    }
    DeleteAllSingletons();
    EXPECT_EQ(g_deleted, 20);
}

TEST_F(SingletonTest, AFailedConstructionIsTriedAgain) {
    g_refuse = true;
    EXPECT_EQ(Counted::Instance(), nullptr);
    g_refuse = false;
    EXPECT_NE(Counted::Instance(), nullptr);
}

TEST_F(SingletonTest, UnloadSurvivesADestructorThatDestroysAnother) {
    Destroyer::Instance();
    Counted::Instance();
    DeleteAllSingletons();
    EXPECT_EQ(g_deleted, 1);
}
