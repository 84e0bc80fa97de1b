// CDocument: the data behind the views of a frame.
#pragma once

#include "AfxString.h"
#include "CmdTarget.h"
#include "Collections.h"

#include <vector>

class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    // Leaves its views without a document (they may outlive it at exit).
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    virtual void DeleteContents();

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_viewList;
};
