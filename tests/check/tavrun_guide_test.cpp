/*
 * Checks which objects the guide deletes: those passed with 1 go exactly once and those passed
 * with 0 not at all, however often they are set, replaced or copied. Counting objects report each
 * deletion.
 */
#include "kelvora/tavrun_guide.h"

#include <gtest/gtest.h>

namespace {

struct Guide : NS_TAVRUN_GUIDE::CTavrunGuide {
    void OnTipItem(GenericType*, GenericType*) override {}
    void OnTipLink(GenericType*) override {}
    bool OnTipNotify() override { return true; }
};

struct Counted : GenericType {
    explicit Counted(int& counter) : deleted(counter) {}
    ~Counted() override { ++deleted; }
    int& deleted;
};

}  // namespace

TEST(TavrunGuide, DeletesWhatItOwnsExactlyOnce) {
    int owned = 0, others = 0;
    Counted lent(others), forgotten(others);
    {
        Guide guide;
        auto* const service = new Counted(owned);
        auto* const callback = new Counted(owned);
        guide.SetService(service, callback, 1);
        guide.SetService(service, callback, 1);
        guide.SetService(&lent, &lent, 0);
        // The callback returns after another object took its place, so replacing an object must
        // not delete it at once.
        guide.SetService(&forgotten, callback, 1);
        // This object lives on the stack but was passed as owned; it has to be forgotten before
        // the guide is destroyed.
        guide.ForgetService(&forgotten);
        EXPECT_EQ(guide.GetService(), nullptr);
        // Destroyed before the guide. If it deleted the objects as well, the count would exceed 2.
        const Guide copy = guide;
    }
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(others, 0);
}
