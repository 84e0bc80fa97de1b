#include "RichEditLibrary.h"

#include "WinApp.h"

namespace {
CRichEditLibrary g_richEditLibrary;
}

CRichEditLibrary::~CRichEditLibrary()
{
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}

BOOL CRichEditLibrary::Load()
{
    if (m_hModule == nullptr)
        m_hModule = ::LoadLibraryA("RICHED20.DLL");
    return m_hModule != nullptr;
}

BOOL InitRichEdit20()
{
    if (!AfxInitRichEdit())
        return FALSE;
    return g_richEditLibrary.Load();
}
