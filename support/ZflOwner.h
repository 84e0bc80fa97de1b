// One owned Win32 handle or socket, closed when its owner goes; not
// copyable, so exactly one object closes it (win32 only).
#pragma once

#include "AfxTypes.h"

template <class Traits> class CZflOwner {
public:
    using Value = typename Traits::Value;

    CZflOwner() = default;
    explicit CZflOwner(Value v) : m_value(v) {}
    ~CZflOwner() { Reset(); }
    CZflOwner(const CZflOwner&) = delete;
    CZflOwner& operator=(const CZflOwner&) = delete;

    Value Get() const { return m_value; }
    bool IsSet() const { return m_value != Traits::None(); }
    // Closes what is held and holds v instead.
    void Reset(Value v = Traits::None())
    {
        if (m_value != Traits::None())
            Traits::Close(m_value);
        m_value = v;
    }

private:
    Value m_value = Traits::None();
};

struct ZflHandleTraits {
    using Value = HANDLE;
    static HANDLE None() { return nullptr; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};

struct ZflSocketTraits {
    using Value = SOCKET;
    static SOCKET None() { return INVALID_SOCKET; }
    static void Close(SOCKET s) { ::closesocket(s); }
};

using CZflHandle = CZflOwner<ZflHandleTraits>;
using CZflSocket = CZflOwner<ZflSocketTraits>;
