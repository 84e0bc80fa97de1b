// CDocument.
#include "Document.h"

#include "FrameWnd.h"
#include "View.h"

#include <algorithm>

// Keeps a document's list of views and the back pointer in each view in step, and walks that list
// by position. The views are not owned: the destructor only clears their pointers.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::DeleteContents() {}

void CDocument::AddView(CView* pView)
{
    // Adding a view twice keeps one entry.
    if (std::find(m_viewList.begin(), m_viewList.end(), pView) == m_viewList.end())
        m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), pView), m_viewList.end());
    // A view already attached to another document keeps that link.
    if (pView->m_pDocument == this)
        pView->m_pDocument = nullptr;
}

// A position is the 1-based index of the next view.
POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    const size_t i = reinterpret_cast<UINT_PTR>(rPosition);
    if (i == 0 || i > m_viewList.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    // With two views, position 1 yields the first and becomes 2; position 2 yields the second and
    // becomes null, which ends the walk.
    rPosition = i < m_viewList.size() ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(i + 1)) : nullptr;
    return m_viewList[i - 1];
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    for (CView* pView : m_viewList) {
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}
