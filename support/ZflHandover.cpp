/*
 * Keeps one process-wide set of kind and address pairs behind one lock. Giving inserts a pair and
 * taking erases it, answering whether it was there, so of two threads taking the same pair only
 * one succeeds. Addresses are compared and never dereferenced.
 */
#include "ZflHandover.h"

#include "ZflCriticalSection.h"

#include <set>
#include <utility>

namespace {

using Entry = std::pair<unsigned, const void*>;

// Function-level statics: given objects may cross the life of any global.
CZflCriticalSection& Lock()
{
    // Never deleted, so a call made while globals are being destroyed still finds a live lock.
    static CZflCriticalSection* pLock = new CZflCriticalSection;
    return *pLock;
}

std::set<Entry>& Given()
{
    static std::set<Entry>* pGiven = new std::set<Entry>;
    return *pGiven;
}

Entry Key(HandoverKind kind, const void* p) { return Entry(static_cast<unsigned>(kind), p); }

} // namespace

void ZflHandoverGive(HandoverKind kind, const void* p)
{
    if (!p)
        return;
    CZflAutoLock lock(&Lock());
    // Giving a pair that is already present changes nothing, so a single take uses up both.
    Given().insert(Key(kind, p));
}

bool ZflHandoverTake(HandoverKind kind, const void* p)
{
    if (!p)
        return false;
    CZflAutoLock lock(&Lock());
    return Given().erase(Key(kind, p)) != 0;
}

bool ZflHandoverHolds(HandoverKind kind, const void* p)
{
    if (!p)
        return false;
    CZflAutoLock lock(&Lock());
    return Given().count(Key(kind, p)) != 0;
}

int ZflHandoverCount(HandoverKind kind)
{
    CZflAutoLock lock(&Lock());
    int n = 0;
    for (const Entry& e : Given())
        n += e.first == static_cast<unsigned>(kind);
    return n;
}
