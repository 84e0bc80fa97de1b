// CGameDoc: the document of the game's single-document template. The panes
// show everything; the document holds nothing.
#pragma once

#include "Document.h"

class CGameDoc : public CDocument {
    DECLARE_DYNCREATE(CGameDoc)
public:
    BOOL OnNewDocument() override;
};
