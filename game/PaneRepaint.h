// A repaint of one rectangle of the table pane: drawn into an off-screen
// bitmap in the pane's coordinates and copied to the window when the
// object goes (win32). The table's partial repaints use it.
#pragma once

#include "Dc.h"
#include "Wnd.h"

class CPaneRepaint {
public:
    CPaneRepaint(CWnd* pWnd, const CRect& rect) : m_client(pWnd), m_mem(&m_client, rect) {}
    CPaneRepaint(const CPaneRepaint&) = delete;
    CPaneRepaint& operator=(const CPaneRepaint&) = delete;
    CDC* DC() { return &m_mem; }

private:
    CClientDC m_client;
    CMemoryDC m_mem;
};
