#include "GameDoc.h"

IMPLEMENT_DYNCREATE(CGameDoc, CDocument)

BOOL CGameDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}
