/*
 * Builds a recursive pthread mutex inside the object's own 64-byte storage, and each method casts
 * that storage back to the mutex.
 */
#include "ZflCriticalSection.h"

#include <pthread.h>

static_assert(sizeof(pthread_mutex_t) <= 64, "mutex storage");

static pthread_mutex_t* Mx(unsigned char* p)
{
    return reinterpret_cast<pthread_mutex_t*>(p);
}

// Recursive, as a Windows critical section is.
CZflCriticalSection::CZflCriticalSection()
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(Mx(m_storage), &attr);
    // The mutex does not depend on the attributes once it is initialised.
    pthread_mutexattr_destroy(&attr);
}

CZflCriticalSection::~CZflCriticalSection() { pthread_mutex_destroy(Mx(m_storage)); }
void CZflCriticalSection::Lock() { pthread_mutex_lock(Mx(m_storage)); }
void CZflCriticalSection::Unlock() { pthread_mutex_unlock(Mx(m_storage)); }
