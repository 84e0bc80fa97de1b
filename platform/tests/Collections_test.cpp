/*
 * Checks the growth, bounds and iteration rules of the array, list and map templates and of their
 * ready-made variants. Array indexes are checked and throw when out of range, as does removing
 * from an empty list, while failed searches return null or false. Lists and maps are walked with a
 * position that the access call itself moves on and that becomes null at the end. Each test edits
 * the same container step by step, so the expected values depend on all the steps before them.
 */
#include "Collections.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

TEST(CArray, GrowsByAnEighthClampedToFourAndTenTwentyFour)
{
    CArray<int, int> a;
    a.Add(1);
    EXPECT_EQ(1, a.GetAllocSize()); // first allocation: exactly what is asked
    a.Add(2);
    EXPECT_EQ(5, a.GetAllocSize()); // size 1: step 4
    for (int i = 0; i < 4; ++i)
        a.Add(i);
    EXPECT_EQ(6, a.GetSize());
    // Storage of 5 was full at size 5; 5 / 8 is 0, raised to the minimum step of 4, which gives 9.
    EXPECT_EQ(9, a.GetAllocSize());
    a.SetSize(40);
    a.Add(0);
    EXPECT_EQ(45, a.GetAllocSize()); // 40 / 8 = 5
    a.SetSize(20000);
    a.Add(0);
    // 20000 / 8 would be 2500; the step is capped at 1024.
    EXPECT_EQ(20000 + 1024, a.GetAllocSize());
    a.SetSize(10);
    EXPECT_EQ(20000 + 1024, a.GetAllocSize()); // shrinking keeps the storage
    // Unlike shrinking, this gives the storage back.
    a.RemoveAll();
    EXPECT_EQ(0, a.GetAllocSize());

    CArray<int, int> b;
    // Sets the growth step without adding elements; even the first allocation then uses it, 16
    // instead of 1.
    b.SetSize(0, 16);
    b.Add(1);
    EXPECT_EQ(16, b.GetAllocSize()); // an explicit step wins
}

TEST(CArray, ElementOperations)
{
    CArray<int, int> a;
    a.SetSize(3);
    EXPECT_EQ(0, a[2]); // new elements are zero
    a.SetAt(0, 10);
    a[1] = 11;
    a.ElementAt(2) = 12;
    a.InsertAt(1, 99, 2);
    ASSERT_EQ(5, a.GetSize());
    const int want1[] = {10, 99, 99, 11, 12};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(want1[i], a.GetAt(i));
    // The size goes from 5 to 8: indexes 5 and 6 are the gap and 7 holds the value.
    a.InsertAt(7, 5); // past the end: the gap is zero-filled
    EXPECT_EQ(8, a.GetSize());
    EXPECT_EQ(0, a[5]);
    EXPECT_EQ(5, a[7]);
    a.RemoveAt(1, 2);
    EXPECT_EQ(11, a[1]);
    EXPECT_EQ(5, a.GetUpperBound());
    // Six elements are left, so removing two from index 5 would reach past the end; the range is
    // checked, not just the start.
    EXPECT_THROW(a.RemoveAt(5, 2), std::out_of_range);
    EXPECT_THROW(a.GetAt(6), std::out_of_range);
    EXPECT_THROW(a[-1], std::out_of_range);
    a.SetAtGrow(9, 1);
    EXPECT_EQ(10, a.GetCount());

    CByteArray bytes, more;
    bytes.Add(1);
    more.Add(2);
    more.Add(3);
    // Returns the index of the first appended element, which is the old size.
    EXPECT_EQ(1, bytes.Append(more));
    // Source and target are the same array, so the three source elements must survive the growth:
    // 1 2 3 becomes 1 2 3 1 2 3.
    bytes.Append(bytes);
    ASSERT_EQ(6, bytes.GetSize());
    EXPECT_EQ(3, bytes.GetData()[5]);
    EXPECT_EQ(nullptr, CByteArray().GetData());

    CStringArray names;
    names.Add("one");
    names.Add(CString("two"));
    names.Add(names[0]); // argument aliasing the storage during growth
    EXPECT_STREQ("one", names[2]);
}

TEST(CList, PositionIteration)
{
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    // The position stays valid while neighbours are inserted, until its own element is removed.
    POSITION posC = list.AddTail("c");
    list.InsertBefore(posC, "b2");
    list.InsertAfter(posC, "d");
    EXPECT_EQ(5, list.GetCount());
    CString joined;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        joined += list.GetNext(pos);
    EXPECT_STREQ("abb2cd", joined);
    EXPECT_EQ(posC, list.Find("c"));
    // The search begins after the given position, so the "a" at the head itself is not found.
    EXPECT_EQ(nullptr, list.Find("a", list.GetHeadPosition()));
    EXPECT_EQ(nullptr, list.Find("zz"));
    list.RemoveAt(posC);
    EXPECT_STREQ("a", list.RemoveHead());
    EXPECT_STREQ("d", list.RemoveTail());
    EXPECT_STREQ("b", list.GetHead());
    EXPECT_STREQ("b2", list.GetAt(list.FindIndex(1)));
    EXPECT_EQ(nullptr, list.FindIndex(2));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    EXPECT_THROW(list.RemoveHead(), std::out_of_range);

    CPtrList ptrs;
    int x = 0, y = 0;
    ptrs.AddTail(&x);
    ptrs.AddTail(&y);
    POSITION pos = ptrs.GetTailPosition();
    // Returns the element at pos and then steps back, so pos now refers to x.
    EXPECT_EQ(&y, ptrs.GetPrev(pos));
    EXPECT_EQ(&x, ptrs.GetAt(pos));
    EXPECT_EQ(ptrs.GetHeadPosition(), ptrs.Find(&x));
}

TEST(CMap, LookupUpdateRemoveAndIterate)
{
    CMap<int, int, CString, LPCTSTR> map;
    map.InitHashTable(17);
    // A hundred keys in 17 buckets force collisions, and the negative ones check that hashing
    // copes with the sign.
    for (int i = -40; i < 60; ++i)
        map.SetAt(i, CString('x', i & 7));
    // The key exists already, so its value is replaced and the count stays 100.
    map.SetAt(5, "five");
    EXPECT_EQ(100, map.GetCount());
    CString v;
    EXPECT_TRUE(map.Lookup(5, v));
    EXPECT_STREQ("five", v);
    EXPECT_FALSE(map.Lookup(60, v));
    EXPECT_TRUE(map.RemoveKey(-40));
    EXPECT_FALSE(map.RemoveKey(-40));
    EXPECT_EQ(99, map.GetCount());

    // Catches an entry visited twice; the size check after the loop catches one that was skipped.
    std::set<int> seen;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        int k;
        // Moves pos on before returning, which is why the entry just read may be removed.
        map.GetNextAssoc(pos, k, v);
        EXPECT_TRUE(seen.insert(k).second) << k;
        if (k % 2 == 0)
            map.RemoveKey(k); // removing the entry just visited is safe
    }
    EXPECT_EQ(99u, seen.size());
    // Keys -39 to 59 were left; the 49 even ones from -38 to 58 are gone, so 99 - 49 = 50 remain.
    EXPECT_EQ(50, map.GetCount());

    map.InitHashTable(3); // rehash keeps the entries
    EXPECT_TRUE(map.Lookup(7, v));
    EXPECT_EQ(3u, map.GetHashTableSize());
    // Indexing a missing key inserts an empty value first, and the text is appended to that.
    map[1000] += "new";
    EXPECT_STREQ("new", map[1000]);
    map.RemoveAll();
    EXPECT_EQ(nullptr, map.GetStartPosition());
    EXPECT_FALSE(map.RemoveKey(1));

    CMapStringToPtr byName;
    int a = 0;
    byName.SetAt("Face", &a);
    void* p = nullptr;
    EXPECT_TRUE(byName.Lookup("Face", p));
    EXPECT_EQ(&a, p);
    EXPECT_FALSE(byName.Lookup("face", p)); // keys are case-sensitive

    CMapWordToPtr byWord;
    byWord.InitHashTable(17);
    // 65535 is the largest 16-bit key; it must not be confused with -1 or cut short.
    byWord[65535] = &a;
    EXPECT_TRUE(byWord.Lookup(65535, p));
}
