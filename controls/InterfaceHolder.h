// CInterfaceHolder: one COM interface that a pane may hold, released when
// the holder goes. Every pane carries one; the panes construct it empty.
#pragma once

#include <windows.h>
#include <unknwn.h>

class CInterfaceHolder {
public:
    CInterfaceHolder() = default;
    ~CInterfaceHolder() { Release(); }
    CInterfaceHolder(const CInterfaceHolder&) = delete;
    CInterfaceHolder& operator=(const CInterfaceHolder&) = delete;

    // Takes over the caller's reference; the one held before is released.
    void Attach(IUnknown* pInterface)
    {
        if (pInterface == m_pInterface)
            return;
        Release();
        m_pInterface = pInterface;
    }
    IUnknown* Get() const { return m_pInterface; }

    // Releases a held interface and clears the pointer and the words kept
    // beside it; nothing when empty.
    void Release()
    {
        if (m_pInterface == nullptr)
            return;
        IUnknown* p = m_pInterface;
        m_pInterface = nullptr;
        m_dwWords[0] = m_dwWords[1] = m_dwWords[2] = 0;
        p->Release();
    }

private:
    IUnknown* m_pInterface = nullptr;
    DWORD m_dwWords[4] = {};
};
