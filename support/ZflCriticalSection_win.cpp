/*
 * Keeps a Windows CRITICAL_SECTION inside the object's own 64-byte storage from construction to
 * destruction; a thread that calls Lock twice must call Unlock twice.
 */
#include "ZflCriticalSection.h"

#include "AfxTypes.h"

static_assert(sizeof(CRITICAL_SECTION) <= 64, "critical section storage");

static CRITICAL_SECTION* Cs(unsigned char* p)
{
    return reinterpret_cast<CRITICAL_SECTION*>(p);
}

CZflCriticalSection::CZflCriticalSection() { InitializeCriticalSection(Cs(m_storage)); }
CZflCriticalSection::~CZflCriticalSection() { DeleteCriticalSection(Cs(m_storage)); }
void CZflCriticalSection::Lock() { EnterCriticalSection(Cs(m_storage)); }
void CZflCriticalSection::Unlock() { LeaveCriticalSection(Cs(m_storage)); }
