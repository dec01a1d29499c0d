/*
 * Checks two kinds of data shared across the host boundary: the array, whose size and growth are
 * fixed, and the generic types, whose clones must stand alone.
 */
#include <gtest/gtest.h>

#include "kelvora/records.h"

static_assert(sizeof(CDataArray<int>) == 24, "the host reads this layout");

TEST(DataArray, KeepsTheCapacitiesThatTheHostExpects) {
    CDataArray<std::string> array;
    EXPECT_EQ(CDataArray(array).begin(), nullptr);
    array.Add(std::string(100, 'a'));
    // The count runs from 1 to 10 while the capacity stays 10; the last Add brings the eleventh
    // element and growth to 20.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(array.GetCapacity(), 10);
        array.Add(array.ElementAt(0));  // an element of its own, also across the growth
    }
    EXPECT_EQ(array.GetAt(10), std::string(100, 'a'));
    EXPECT_EQ(CDataArray(array).GetCapacity(), 20);
    array = *&array;
    EXPECT_EQ(array.GetCount(), 11);

    // Capacity is the count rounded up to tens, so 21 needs 30, and 0 needs none.
    for (const auto& [count, capacity] : {std::pair(0, 0), {1, 10}, {10, 10}, {21, 30}}) {
        VectorToArray(array, std::vector<std::string>(count));
        EXPECT_EQ(array.GetCount(), count);
        EXPECT_EQ(array.GetCapacity(), capacity);
    }
}

TEST(GenericTypes, ACloneHasPayloadsOfItsOwn) {
    using namespace NS_TAVRUN_GUIDE;
    auto pane = std::make_unique<TextListPaneInfo>();
    pane->items.resize(2);
    pane->items[0].payload = std::make_unique<StrWrapper>("path");
    const std::unique_ptr<GenericType> clone(pane->Clone());
    // Destroying the original first shows that the clone shares no payload with it.
    pane.reset();

    const auto& items = dynamic_cast<TextListPaneInfo&>(*clone).items;
    EXPECT_EQ(dynamic_cast<StrWrapper&>(*items[0].payload).text, "path");
    EXPECT_EQ(items[1].payload, nullptr);
}
