// CZflCriticalSection owns one recursive lock (a Windows critical section,
// a recursive mutex on POSIX); CZflAutoLock holds it for one block.
#pragma once

#include <cstddef>

class CZflCriticalSection {
public:
    CZflCriticalSection();
    ~CZflCriticalSection();
    CZflCriticalSection(const CZflCriticalSection&) = delete;
    CZflCriticalSection& operator=(const CZflCriticalSection&) = delete;

    void Lock();
    void Unlock();

private:
    // Room for the system's lock object, sized for both builds.
    alignas(8) unsigned char m_storage[64];
};

class CZflAutoLock {
public:
    explicit CZflAutoLock(CZflCriticalSection* pSection) : m_pSection(pSection) { m_pSection->Lock(); }
    ~CZflAutoLock() { m_pSection->Unlock(); }
    CZflAutoLock(const CZflAutoLock&) = delete;
    CZflAutoLock& operator=(const CZflAutoLock&) = delete;

private:
    CZflCriticalSection* m_pSection;
};
