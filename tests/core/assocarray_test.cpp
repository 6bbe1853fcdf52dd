/*
 * Tests TAssocArray as an ordered list of unique, case-sensitive keys. SetValue returns the key's
 * index, and reads by a missing key or out-of-range index give empty text.
 */
#include "core/assocarray.h"

#include <gtest/gtest.h>

using core::TAssocArray;

TEST(AssocArray, KeepsInsertionOrderAndUniqueKeys)
{
    TAssocArray list;
    EXPECT_EQ(list.SetValue("a", "1"), 0);
    EXPECT_EQ(list.SetValue("b", "2"), 1);
    // Setting an existing key replaces its value and keeps its index, 0.
    EXPECT_EQ(list.SetValue("a", "3"), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetKey(0), "a");
    EXPECT_EQ(list.GetValueAt(0), "3");
    EXPECT_EQ(list.GetKey(1), "b");
    EXPECT_EQ(list.GetValue("b"), "2");
    EXPECT_EQ(list.IndexOf("A"), -1);  // keys compare case-sensitively
    EXPECT_EQ(list.SetValue("A", ""), 2);
}

TEST(AssocArray, MissingKeysAndIndexesGiveEmptyText)
{
    TAssocArray list;
    list.SetValue("key", "value");
    EXPECT_EQ(list.GetValue("missing"), "");
    EXPECT_EQ(list.GetKey(-1), "");
    EXPECT_EQ(list.GetKey(list.Count()), "");
    EXPECT_EQ(list.GetValueAt(-1), "");
    EXPECT_EQ(list.GetValueAt(list.Count()), "");

    // Clear reports true, and the emptied list starts again at index 0.
    EXPECT_TRUE(list.Clear());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.SetValue("new", "x"), 0);
}
