// The MFC-named collections: growable arrays, doubly linked lists with
// POSITION iteration and chained hash maps. Out-of-range indexes and
// positions throw std::out_of_range instead of touching memory.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// Holds elements in a vector-backed array that keeps its own capacity figure, in a doubly linked
// list, or in a hash map of singly linked bucket chains. List and map own their nodes and hand out
// node addresses cast to a pointer to this empty struct, so a position is good only while its node
// exists. An iteration starts from a position, each step returns the current entry and moves the
// position on, and null marks the end. None of the containers can be copied, since a copied list
// or map would share its nodes.
struct __POSITION {};
typedef __POSITION* POSITION;
// Stands for a map iteration that has not fetched its first entry yet. It is not a node address:
// CMap tests for it before casting, and CList refuses it.
#define BEFORE_START_POSITION ((POSITION)-1L)

// --- Arrays ---------------------------------------------------------------

// Grows like MFC's CArray: by the grow-by step, or when that is 0 by
// size / 8 clamped to 4..1024, and never below the size asked for. The first
// allocation takes the larger of the size asked for and the step.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    virtual ~CArray() = default;

    INT_PTR GetSize() const { return (INT_PTR)m_data.size(); }
    INT_PTR GetCount() const { return (INT_PTR)m_data.size(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // Elements the storage holds before the next growth.
    INT_PTR GetAllocSize() const { return m_nMaxSize; }

    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0)
            throw std::out_of_range("CArray::SetSize");
        // The default of -1 keeps the step set earlier; 0 goes back to the step derived from the
        // size.
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        if (nNewSize == 0) {
            // Swapping with an empty vector gives the storage up, which clear() would not do. With
            // m_nMaxSize at 0 the next growth counts as a first allocation again.
            std::vector<TYPE>().swap(m_data);
            m_nMaxSize = 0;
            return;
        }
        if (nNewSize > m_nMaxSize) {
            INT_PTR nAlloc;
            if (m_nMaxSize == 0) {
                nAlloc = std::max(nNewSize, m_nGrowBy);
            } else {
                INT_PTR nStep = m_nGrowBy;
                if (nStep == 0)
                    nStep = std::min<INT_PTR>(1024, std::max<INT_PTR>(4, GetSize() / 8));
                // With step 0 and 100 elements in a full array, asking for 101 gives a step of 100
                // / 8 = 12 and storage for 112. With 10 elements the step is raised to 4, giving
                // 14.
                nAlloc = std::max(nNewSize, m_nMaxSize + nStep);
            }
            m_data.reserve((size_t)nAlloc);
            // Records the size asked for, not the vector's capacity, which may be larger. It is
            // set after reserve, so a failed allocation leaves the old figure.
            m_nMaxSize = nAlloc;
        }
        // Added elements are value-initialized, so numbers are 0 and pointers null. Shrinking
        // destroys the tail but keeps the storage.
        m_data.resize((size_t)nNewSize);
    }

    void FreeExtra()
    {
        m_data.shrink_to_fit();
        // shrink_to_fit is only a request to the library; the figure drops to the size either way,
        // so the next added element triggers the growth rule.
        m_nMaxSize = GetSize();
    }

    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data.at(Index(nIndex)); }
    TYPE& GetAt(INT_PTR nIndex) { return m_data.at(Index(nIndex)); }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data.at(Index(nIndex)) = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data.at(Index(nIndex)); }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data.at(Index(nIndex)); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }

    // Null whenever there are no elements, even if RemoveAt has left storage behind.
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    // Writing past the end grows the array: index 5 on 3 elements gives size 6, with
    // value-initialized elements at 3 and 4.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            throw std::out_of_range("CArray::SetAtGrow");
        TYPE copy(newElement); // the argument may live in this array
        if (nIndex >= GetSize())
            SetSize(nIndex + 1, -1);
        m_data[(size_t)nIndex] = std::move(copy);
    }

    INT_PTR Add(ARG_TYPE newElement)
    {
        INT_PTR nIndex = GetSize();
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }

    // Returns the index of the first appended element, which is the old size.
    INT_PTR Append(const CArray& src)
    {
        INT_PTR nOld = GetSize();
        if (&src == this) {
            // Appending an array to itself needs a copy first, because SetSize may move the
            // storage and lengthens the range being read.
            std::vector<TYPE> copy(src.m_data);
            SetSize(nOld + (INT_PTR)copy.size());
            std::copy(copy.begin(), copy.end(), m_data.begin() + nOld);
        } else {
            SetSize(nOld + src.GetSize());
            std::copy(src.m_data.begin(), src.m_data.end(), m_data.begin() + nOld);
        }
        return nOld;
    }

    void Copy(const CArray& src)
    {
        if (&src == this)
            return;
        SetSize(src.GetSize());
        std::copy(src.m_data.begin(), src.m_data.end(), m_data.begin());
    }

    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0)
            throw std::out_of_range("CArray::InsertAt");
        if (nCount == 0)
            return;
        // Taken before the array grows, since newElement may refer to an element that is about to
        // move.
        TYPE copy(newElement);
        INT_PTR nOld = GetSize();
        // At or past the end nothing has to move; any gap between the old end and nIndex is left
        // value-initialized.
        if (nIndex >= nOld) {
            SetSize(nIndex + nCount, -1);
        } else {
            SetSize(nOld + nCount, -1);
            // Source and target overlap, so the move runs from the last element down. With 5
            // elements, nIndex 1 and nCount 2, elements 1..4 go to 3..6, and the fill then
            // overwrites 1 and 2.
            std::move_backward(m_data.begin() + nIndex, m_data.begin() + nOld, m_data.end());
        }
        std::fill(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount, copy);
    }

    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
            throw std::out_of_range("CArray::RemoveAt");
        // The elements behind the gap move down and the storage stays, so m_nMaxSize still holds.
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

private:
    // Tests the signed index before the cast, as a negative one would turn into a huge size_t.
    size_t Index(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= GetSize())
            throw std::out_of_range("CArray index");
        return (size_t)nIndex;
    }

    std::vector<TYPE> m_data;
    // Never below the element count; SetSize reallocates only when a size goes beyond it.
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;
};

class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CPtrArray : public CArray<void*, void*> {};
class CStringArray : public CArray<CString, const CString&> {};

// --- Lists ----------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
public:
    explicit CList(INT_PTR nBlockSize = 10) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    virtual ~CList() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    POSITION GetHeadPosition() const { return Pos(m_pHead); }
    POSITION GetTailPosition() const { return Pos(m_pTail); }

    // An empty list has a null head position, which NodeOf answers with an exception; the other
    // head and tail accessors rely on the same check.
    TYPE& GetHead() { return NodeOf(GetHeadPosition())->data; }
    const TYPE& GetHead() const { return NodeOf(GetHeadPosition())->data; }
    TYPE& GetTail() { return NodeOf(GetTailPosition())->data; }
    const TYPE& GetTail() const { return NodeOf(GetTailPosition())->data; }

    POSITION AddHead(ARG_TYPE newElement)
    {
        // The element is copied before any link changes, so a copy or allocation that throws
        // leaves the list as it was. In an empty list the new node becomes the tail too.
        Node* p = new Node{nullptr, m_pHead, TYPE(newElement)};
        (m_pHead ? m_pHead->pPrev : m_pTail) = p;
        m_pHead = p;
        ++m_nCount;
        return Pos(p);
    }

    POSITION AddTail(ARG_TYPE newElement)
    {
        Node* p = new Node{m_pTail, nullptr, TYPE(newElement)};
        (m_pTail ? m_pTail->pNext : m_pHead) = p;
        m_pTail = p;
        ++m_nCount;
        return Pos(p);
    }

    void AddTail(const CList& src)
    {
        for (Node* p = src.m_pHead; p; p = p->pNext)
            AddTail(p->data);
    }

    TYPE RemoveHead()
    {
        Node* p = NodeOf(GetHeadPosition());
        // The value must be moved out first, because Unlink deletes the node.
        TYPE v = std::move(p->data);
        Unlink(p);
        return v;
    }

    TYPE RemoveTail()
    {
        Node* p = NodeOf(GetTailPosition());
        TYPE v = std::move(p->data);
        Unlink(p);
        return v;
    }

    void RemoveAt(POSITION position) { Unlink(NodeOf(position)); }

    void RemoveAll()
    {
        Node* p = m_pHead;
        while (p) {
            Node* next = p->pNext;
            delete p;
            p = next;
        }
        m_pHead = m_pTail = nullptr;
        m_nCount = 0;
    }

    // Returns the element at rPosition after moving rPosition to the next one, or to null behind
    // the last. The returned element can therefore be removed without disturbing the loop; a call
    // with null throws.
    TYPE& GetNext(POSITION& rPosition)
    {
        Node* p = NodeOf(rPosition);
        rPosition = Pos(p->pNext);
        return p->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        Node* p = NodeOf(rPosition);
        rPosition = Pos(p->pNext);
        return p->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        Node* p = NodeOf(rPosition);
        rPosition = Pos(p->pPrev);
        return p->data;
    }

    TYPE& GetAt(POSITION position) { return NodeOf(position)->data; }
    const TYPE& GetAt(POSITION position) const { return NodeOf(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { NodeOf(pos)->data = newElement; }

    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // A null position means the head here, and the tail in InsertAfter, instead of being an
        // error.
        if (!position)
            return AddHead(newElement);
        Node* at = NodeOf(position);
        Node* p = new Node{at->pPrev, at, TYPE(newElement)};
        (at->pPrev ? at->pPrev->pNext : m_pHead) = p;
        // Must come after the line above, which still needs the old predecessor to link it to the
        // new node.
        at->pPrev = p;
        ++m_nCount;
        return Pos(p);
    }

    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (!position)
            return AddTail(newElement);
        Node* at = NodeOf(position);
        Node* p = new Node{at, at->pNext, TYPE(newElement)};
        (at->pNext ? at->pNext->pPrev : m_pTail) = p;
        at->pNext = p;
        ++m_nCount;
        return Pos(p);
    }

    // Search starts after startAfter, or at the head when it is null.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        // Passing the previous result as startAfter finds the next equal element.
        Node* p = startAfter ? NodeOf(startAfter)->pNext : m_pHead;
        for (; p; p = p->pNext) {
            if (p->data == searchValue)
                return Pos(p);
        }
        return nullptr;
    }

    // Walks from the head, so the cost grows with nIndex. Unlike the position-based calls, a bad
    // index gives null and no exception.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        Node* p = m_pHead;
        while (nIndex--)
            p = p->pNext;
        return Pos(p);
    }

private:
    struct Node {
        Node* pPrev;
        Node* pNext;
        TYPE data;
    };

    static POSITION Pos(Node* p) { return reinterpret_cast<POSITION>(p); }
    // Catches only null and the start marker. Any other value is taken as a node, so the position
    // must come from this list and its node must not have been removed.
    static Node* NodeOf(POSITION pos)
    {
        if (!pos || pos == BEFORE_START_POSITION)
            throw std::out_of_range("CList position");
        return reinterpret_cast<Node*>(pos);
    }

    // A missing neighbour means p is at that end, so m_pHead or m_pTail takes over the link
    // instead. Removing the only node sets both to null.
    void Unlink(Node* p)
    {
        (p->pPrev ? p->pPrev->pNext : m_pHead) = p->pNext;
        (p->pNext ? p->pNext->pPrev : m_pTail) = p->pPrev;
        delete p;
        --m_nCount;
    }

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};

class CPtrList : public CList<void*, void*> {
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CStringList : public CList<CString, const CString&> {
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// --- Maps -----------------------------------------------------------------

// Bucket hashes as MFC computes them, so iteration visits entries in the
// same order: bucket by bucket, newest first within a bucket.
template <class KEY>
inline std::enable_if_t<std::is_integral<KEY>::value || std::is_enum<KEY>::value ||
                            std::is_pointer<KEY>::value,
                        UINT>
HashKey(KEY key)
{
    // Dropping the low four bits puts neighbouring small numbers together: with 17 buckets, keys
    // 0..15 share bucket 0 and 16..31 share bucket 1.
    return (UINT)(((uintptr_t)key) >> 4);
}

// As a non-template it is preferred over the pointer form above, so strings hash by their text and
// not by address. Each step is hash * 33 + character: "ab" gives 97 * 33 + 98 = 3299, bucket 1 of
// 17. Null hashes to 0 like an empty string.
inline UINT HashKey(LPCTSTR key)
{
    UINT nHash = 0;
    if (key) {
        while (*key)
            nHash = (nHash << 5) + nHash + (unsigned char)*key++;
    }
    return nHash;
}

inline UINT HashKey(const CString& key) { return HashKey((LPCTSTR)key); }

// An entry sits in the chain of bucket hash % table size and keeps that number. The table is
// either empty or has exactly m_nHashTableSize buckets; it is allocated by InitHashTable or on the
// first insertion. Rehashing relinks entries without moving them, so a reference to a value stays
// good until its entry is removed.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
public:
    explicit CMap(INT_PTR nBlockSize = 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    virtual ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Sets the bucket count; entries already held are rehashed.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        // The count is the divisor in Bucket, so it must not be 0.
        if (nHashSize == 0)
            nHashSize = 1;
        std::vector<Assoc*> old;
        old.swap(m_table);
        m_nHashTableSize = nHashSize;
        // Without a table and with bAllocNow FALSE only the count is stored, and operator[]
        // allocates later. An existing table is always replaced, since its entries need new
        // chains.
        if (bAllocNow || !old.empty())
            m_table.assign(nHashSize, nullptr);
        for (Assoc* head : old) {
            while (head) {
                Assoc* next = head->pNext;
                // The stored number must follow the new table size, because GetNextAssoc continues
                // from it. Pushing at the front reverses entries that go from one old chain to the
                // same new one.
                head->nBucket = Bucket(head->key);
                head->pNext = m_table[head->nBucket];
                m_table[head->nBucket] = head;
                head = next;
            }
        }
    }

    // rValue is left untouched when the key is not found.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        Assoc* p = Find(key);
        if (!p)
            return FALSE;
        rValue = p->value;
        return TRUE;
    }

    // A missing key is inserted with a value-initialized value, so even reading through this
    // operator can add an entry; Lookup does not.
    VALUE& operator[](ARG_KEY key)
    {
        if (Assoc* p = Find(key))
            return p->value;
        // The table is also empty after RemoveAll; it comes back with the same bucket count.
        if (m_table.empty())
            InitHashTable(m_nHashTableSize);
        UINT nBucket = Bucket(key);
        Assoc* p = new Assoc{m_table[nBucket], nBucket, KEY(key), VALUE()};
        m_table[nBucket] = p;
        ++m_nCount;
        return p->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_table.empty())
            return FALSE;
        // pp points at the link that leads to the entry, so the first entry of a chain is unhooked
        // the same way as a later one.
        Assoc** pp = &m_table[Bucket(key)];
        for (; *pp; pp = &(*pp)->pNext) {
            if ((*pp)->key == key) {
                Assoc* p = *pp;
                *pp = p->pNext;
                delete p;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }

    void RemoveAll()
    {
        for (Assoc*& head : m_table) {
            while (head) {
                Assoc* next = head->pNext;
                delete head;
                head = next;
            }
        }
        m_table.clear();
        m_nCount = 0;
    }

    // Does not search for the first entry; GetNextAssoc does that when it sees the marker. An
    // empty map gives null, so the usual while (pos) loop does not run.
    POSITION GetStartPosition() const { return m_nCount ? BEFORE_START_POSITION : nullptr; }

    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        Assoc* p;
        if (rNextPosition == BEFORE_START_POSITION)
            p = FirstFrom(0);
        else
            p = reinterpret_cast<Assoc*>(rNextPosition);
        if (!p)
            throw std::out_of_range("CMap position");
        rKey = p->key;
        rValue = p->value;
        // The following entry is looked up now: the rest of this chain, then the next bucket in
        // use. The entry just returned may be removed during the loop, but not the one
        // rNextPosition already points to.
        Assoc* next = p->pNext ? p->pNext : FirstFrom(p->nBucket + 1);
        rNextPosition = reinterpret_cast<POSITION>(next);
    }

private:
    struct Assoc {
        Assoc* pNext;
        UINT nBucket;
        KEY key;
        VALUE value;
    };

    UINT Bucket(ARG_KEY key) const { return HashKey(key) % m_nHashTableSize; }

    Assoc* Find(ARG_KEY key) const
    {
        if (m_table.empty())
            return nullptr;
        for (Assoc* p = m_table[Bucket(key)]; p; p = p->pNext) {
            if (p->key == key)
                return p;
        }
        return nullptr;
    }

    // A start equal to the table size is allowed and gives null, which is how an iteration ends
    // after the last bucket.
    Assoc* FirstFrom(UINT nBucket) const
    {
        for (; nBucket < m_table.size(); ++nBucket) {
            if (m_table[nBucket])
                return m_table[nBucket];
        }
        return nullptr;
    }

    std::vector<Assoc*> m_table;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};

// Keys are stored as CString but passed as LPCTSTR, so the map keeps its own text and the caller's
// buffer need not outlive the call.
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
