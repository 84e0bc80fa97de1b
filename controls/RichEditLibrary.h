// Loading RichEdit 2.0 once for the process: InitRichEdit20 runs before any
// window of class "RichEdit20A" is made (start-up does it, and
// CChatRichEdit::Create). The module is freed when the process ends.
#pragma once

#include "AfxTypes.h"

class CRichEditLibrary {
public:
    CRichEditLibrary() = default;
    ~CRichEditLibrary();
    CRichEditLibrary(const CRichEditLibrary&) = delete;
    CRichEditLibrary& operator=(const CRichEditLibrary&) = delete;

    // Loads RICHED20.DLL unless it is loaded; TRUE when it is.
    BOOL Load();
    HMODULE GetModule() const { return m_hModule; }

private:
    HMODULE m_hModule = nullptr;
};

// The framework's rich-edit start (AfxInitRichEdit), then RICHED20.DLL;
// TRUE when both are loaded.
BOOL InitRichEdit20();
