// The pane's interface holder releases what it holds exactly once.
#include "InterfaceHolder.h"

#include <gtest/gtest.h>

namespace {

// An interface that counts its releases.
class CCountedUnknown : public IUnknown {
public:
    int m_nReleases = 0;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(++m_nReleases); }
};

} // namespace

TEST(InterfaceHolder, ReleasesWhatItHoldsOnce)
{
    CCountedUnknown a, b;
    {
        CInterfaceHolder empty;
        EXPECT_EQ(nullptr, empty.Get());
        empty.Release(); // nothing held: nothing to call
    }
    {
        CInterfaceHolder holder;
        holder.Attach(&a);
        holder.Attach(&a); // the same reference again is no second one
        EXPECT_EQ(0, a.m_nReleases);
        holder.Attach(&b);
        EXPECT_EQ(1, a.m_nReleases);
        EXPECT_EQ(&b, holder.Get());
        holder.Release();
        holder.Release();
        EXPECT_EQ(1, b.m_nReleases);
        EXPECT_EQ(nullptr, holder.Get());
        holder.Attach(&a);
    }
    EXPECT_EQ(2, a.m_nReleases);
    EXPECT_EQ(1, b.m_nReleases);
}
