// Per-thread borrowed wrappers for FromHandle (internal to platform/).
// A handle keeps one wrapper per class until AfxDeleteTempGdiObjects.
#pragma once

#include "GdiObject.h"

#include <map>
#include <memory>
#include <utility>

namespace AfxTemp
{
using Key = std::pair<const void*, const void*>; // class tag, handle
std::map<Key, std::unique_ptr<CGdiObject>>& GdiMap();
} // namespace AfxTemp

template <class T, class H> T* AfxTempGdiObject(H h)
{
    if (!h)
        return nullptr;
    static const char tag = 0;
    auto& map = AfxTemp::GdiMap();
    auto& slot = map[AfxTemp::Key(&tag, h)];
    if (!slot)
        slot = std::make_unique<T>();
    // Refreshed on every lookup: a caller may have deleted or detached it.
    slot->m_hObject = h;
    slot->m_bBorrowed = true;
    return static_cast<T*>(slot.get());
}
