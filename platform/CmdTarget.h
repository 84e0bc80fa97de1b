// CCmdTarget: the base of every class with a message map, and the map
// itself: entries, the DECLARE/BEGIN/END macros and the command entries
// (ON_COMMAND, ON_CONTROL, ON_NOTIFY and their ranges and reflected forms).
// Window-message entries (ON_WM_*, ON_MESSAGE) are in Wnd.h, thread ones in
// WinApp.h. Each entry stores a signature code; the one place that unpacks
// wParam and lParam into typed arguments is the dispatcher in Wnd.cpp
// (CmdTarget.cpp for commands).
#pragma once

#include "AfxTypes.h"
#include "Object.h"

#include <cstring>

class CCmdTarget;
class CWnd;

typedef void (CCmdTarget::*AFX_PMSG)();

// A handler's member pointer in the stored form and back. Only the
// signature is erased: the class was fixed by the static_cast in the entry
// macro, and all member function pointers share one representation.
template <class F> inline AFX_PMSG AfxToPmsg(F pfn)
{
    static_assert(sizeof(F) == sizeof(AFX_PMSG), "member pointer size");
    AFX_PMSG p;
    std::memcpy(static_cast<void*>(&p), static_cast<const void*>(&pfn), sizeof p);
    return p;
}
template <class F> inline F AfxFromPmsg(AFX_PMSG p)
{
    static_assert(sizeof(F) == sizeof(AFX_PMSG), "member pointer size");
    F pfn;
    std::memcpy(static_cast<void*>(&pfn), static_cast<const void*>(&p), sizeof pfn);
    return pfn;
}

// Marks message handlers in class declarations; expands to nothing.
#define afx_msg

// Reflected messages come back to the child at this offset.
#define WM_REFLECT_BASE 0xBC00
// The code of a menu or accelerator command (BN_CLICKED has the same value).
#define CN_COMMAND 0

// Handler signatures.
enum AfxSig : UINT {
    AfxSig_end = 0,
    // commands and notifications
    AfxSigCmd_v,      // void ()
    AfxSigCmd_b,      // BOOL ()            ON_CONTROL_REFLECT_EX
    AfxSigCmd_RANGE,  // void (UINT id)
    AfxSigNotify_v,   // void (NMHDR*, LRESULT*)
    AfxSigNotify_b,   // BOOL (NMHDR*, LRESULT*)  ON_NOTIFY_REFLECT_EX
    // window messages
    AfxSig_lwl,       // LRESULT (WPARAM, LPARAM)     ON_MESSAGE
    AfxSig_vwl,       // void (WPARAM, LPARAM)        ON_THREAD_MESSAGE
    AfxSig_is,        // int (LPCREATESTRUCT)         WM_CREATE
    AfxSig_vv,        // void ()
    AfxSig_vwii,      // void (UINT, int, int)        WM_SIZE
    AfxSig_vii,       // void (int, int)              WM_MOVE
    AfxSig_vw,        // void (UINT)                  WM_TIMER
    AfxSig_bD,        // BOOL (CDC*)                  WM_ERASEBKGND
    AfxSig_hDWw,      // HBRUSH (CDC*, CWnd*, UINT)   WM_CTLCOLOR*
    AfxSig_hDw,       // HBRUSH (CDC*, UINT)          reflected WM_CTLCOLOR*
    AfxSig_vwp,       // void (UINT, CPoint)          mouse buttons, WM_MOUSEMOVE
    AfxSig_bWww,      // BOOL (CWnd*, UINT, UINT)     WM_SETCURSOR
    AfxSig_lp,        // LRESULT (CPoint)             WM_NCHITTEST
    AfxSig_iWww,      // int (CWnd*, UINT, UINT)      WM_MOUSEACTIVATE
    AfxSig_vW,        // void (CWnd*)                 WM_KILLFOCUS, WM_SETFOCUS
    AfxSig_vwWb,      // void (UINT, CWnd*, BOOL)     WM_ACTIVATE
    AfxSig_vb,        // void (BOOL)                  WM_ENABLE
    AfxSig_wv,        // UINT ()                      WM_GETDLGCODE
    AfxSig_vbw,       // void (BOOL, UINT)            WM_SHOWWINDOW
    AfxSig_bWCDS,     // BOOL (CWnd*, COPYDATASTRUCT*) WM_COPYDATA
    AfxSig_vPOS,      // void (WINDOWPOS*)            WM_WINDOWPOSCHANGING/CHANGED
    AfxSig_vWp,       // void (CWnd*, CPoint)         WM_CONTEXTMENU
    AfxSig_vMEASUREITEM, // void (int, LPMEASUREITEMSTRUCT)
    AfxSig_vDRAWITEM, // void (int, LPDRAWITEMSTRUCT)
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // window message, or WM_COMMAND / WM_NOTIFY (+ WM_REFLECT_BASE)
    UINT nCode;    // control or notification code
    UINT nID;      // control id (first of a range)
    UINT nLastID;  // last id of a range, else nID
    UINT nSig;     // AfxSig
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled instead of calling, when OnCmdMsg is asked who would handle a command.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// pExtra of OnCmdMsg for a WM_NOTIFY (nCode is MAKELONG(code, WM_NOTIFY)).
struct AFX_NOTIFY {
    LRESULT* pResult;
    struct tagNMHDR* pNMHDR;
};

#define DECLARE_MESSAGE_MAP()                                                                  \
protected:                                                                                     \
    static const AFX_MSGMAP* GetThisMessageMap();                                              \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                 \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }          \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                            \
    {                                                                                          \
        typedef theClass ThisClass;                                                            \
        typedef baseClass TheBaseClass;                                                        \
        static_assert(sizeof(ThisClass) > 0 && sizeof(TheBaseClass) > 0, "complete classes"); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                      \
            {0, 0, 0, 0, AfxSig_end, static_cast<AFX_PMSG>(nullptr)}};                         \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,                \
                                              &_messageEntries[0]};                            \
        return &messageMap;                                                                    \
    }

// Casts a handler of the given type on ThisClass to the stored form; the
// static_cast checks the handler's signature.
#define AFX_CMD_PMSG(type, fn) AfxToPmsg(static_cast<type>(&ThisClass::fn))

#define ON_COMMAND(id, memberFxn)                                                              \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), AfxSigCmd_v,        \
     AFX_CMD_PMSG(void (CCmdTarget::*)(), memberFxn)},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSigCmd_RANGE, \
     AFX_CMD_PMSG(void (CCmdTarget::*)(UINT), memberFxn)},
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                 \
    {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), \
     AfxSigCmd_v, AFX_CMD_PMSG(void (CCmdTarget::*)(), memberFxn)},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                   \
    {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id),                        \
     static_cast<UINT>(idLast), AfxSigCmd_RANGE, AFX_CMD_PMSG(void (CCmdTarget::*)(UINT), memberFxn)},
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                  \
    {WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id),  \
     AfxSigNotify_v,                                                                           \
     AFX_CMD_PMSG(void (CCmdTarget::*)(struct tagNMHDR*, LRESULT*), memberFxn)},

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// Reflected forms, in the control's own map. The _EX forms return FALSE to
// let the parent see the notification too; ON_NOTIFY_REFLECT keeps it.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                          \
    {WM_COMMAND + WM_REFLECT_BASE, static_cast<UINT>(wNotifyCode), 0, 0, AfxSigCmd_b,          \
     AFX_CMD_PMSG(BOOL (CCmdTarget::*)(), memberFxn)},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                              \
    {WM_NOTIFY + WM_REFLECT_BASE, static_cast<UINT>(wNotifyCode), 0, 0, AfxSigNotify_v,        \
     AFX_CMD_PMSG(void (CCmdTarget::*)(struct tagNMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                           \
    {WM_NOTIFY + WM_REFLECT_BASE, static_cast<UINT>(wNotifyCode), 0, 0, AfxSigNotify_b,        \
     AFX_CMD_PMSG(BOOL (CCmdTarget::*)(struct tagNMHDR*, LRESULT*), memberFxn)},

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes a command or notification through this target's map. nCode is
    // the WM_COMMAND notification code (CN_COMMAND for menus), or
    // MAKELONG(code, WM_NOTIFY) with an AFX_NOTIFY in pExtra.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Wait cursor through the application (CWaitCursor does the same).
    void BeginWaitCursor();
    void EndWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

public:
    // The first entry of the map chain (this class, then its bases) that
    // matches, or null.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage,
                                                    UINT nCode, UINT nID);
};
