// CCommandLineInfo: what ParseCommandLine finds and ProcessShellCommand does.
#pragma once

#include "AfxString.h"

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // One argument: bFlag when it began with '-' or '/' (removed), bLast
    // for the final one. The base takes the first plain argument as a file.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    int m_nShellCommand = FileNew;
    CString m_strFileName;
};
