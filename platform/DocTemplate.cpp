// Document templates and the application's document start-up.
#include "DocTemplate.h"

#include "CommandLineInfo.h"
#include "CreateContext.h"
#include "Document.h"
#include "FrameWnd.h"
#include "View.h"
#include "WinApp.h"

#include <cstdlib>

// Builds a document and its frame from runtime classes and starts them from the application's
// commands. OpenDocumentFile fixes the order: document, frame (given the view class in a create
// context), OnNewDocument, main window, initial update; a failed step undoes the earlier ones. On
// the application side, ParseCommandLine fills the command info, and ProcessShellCommand acts on
// it, reaching the template through OnFileNew.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass)
{
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CObject* pObject = m_pDocClass->CreateObject();
    CDocument* pDoc = dynamic_cast<CDocument*>(pObject);
    // Covers both a failed creation and an object of another class; deleting null is harmless.
    if (pDoc == nullptr) {
        delete pObject;
        return nullptr;
    }
    pDoc->m_pDocTemplate = this;
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // LoadFrame receives this context, which carries the document and view class to the window
    // being created.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (m_pFrameClass == nullptr)
        return nullptr;
    CObject* pObject = m_pFrameClass->CreateObject();
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(pObject);
    if (pFrame == nullptr) {
        delete pObject;
        return nullptr;
    }
    // A frame that fails to load has deleted itself (PostNcDestroy).
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                       CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

// The template owns its document, so callers must not delete what OpenDocumentFile returned.
CSingleDocTemplate::~CSingleDocTemplate()
{
    delete m_pOnlyDoc;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    // While a document exists a further call answers null and leaves that document untouched.
    if (lpszPathName != nullptr || m_pOnlyDoc != nullptr)
        return nullptr;
    CDocument* pDoc = CreateNewDocument();
    if (pDoc == nullptr)
        return nullptr;
    m_pOnlyDoc = pDoc;
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    if (pFrame == nullptr) {
        // Cleared along with the delete, or the destructor would free the document a second time.
        m_pOnlyDoc = nullptr;
        delete pDoc;
        return nullptr;
    }
    if (!pDoc->OnNewDocument()) {
        // The frame goes first, while the document is still alive. It is destroyed as a window,
        // not deleted here.
        pFrame->DestroyWindow();
        m_pOnlyDoc = nullptr;
        delete pDoc;
        return nullptr;
    }
    // The main window is known before any view's OnInitialUpdate runs.
    CWinThread* pThread = AfxGetThread();
    if (bMakeVisible && pThread != nullptr && pThread->m_pMainWnd == nullptr)
        pThread->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

// --- Command line and the application's documents ---------------------------------

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL)
{
    // The first parameter that is not a flag becomes the file name; later ones and flags are
    // ignored.
    if (!bFlag && m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        m_nShellCommand = FileOpen;
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The application holds one template and frees the one it replaces. Adding the same pointer
    // again must not delete it.
    if (m_pDocTemplate != nullptr && m_pDocTemplate != pTemplate)
        delete m_pDocTemplate;
    m_pDocTemplate = pTemplate;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // Entry 0 is the program itself.
    for (int i = 1; i < __argc; ++i) {
        const char* pszParam = __argv[i];
        const BOOL bFlag = pszParam[0] == '-' || pszParam[0] == '/';
        // The flag sign is stripped: "/x" arrives as "x" with bFlag set.
        rCmdInfo.ParseParam(bFlag ? pszParam + 1 : pszParam, bFlag, i == __argc - 1);
    }
}

void CWinApp::OnFileNew()
{
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->OpenDocumentFile(nullptr);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // OnFileNew reports nothing, so success is judged by whether a main window exists.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    default:
        // Documents from files, printing and DDE have no use here.
        return FALSE;
    }
}
