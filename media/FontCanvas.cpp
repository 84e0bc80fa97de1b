// The font canvas's surface through the engine's system seam.
#include "FontCanvas.h"

#include "EngineHelpers.h"
#include "EngineSystem.h"

#include <cstring>

// Sets up and tears down an off-screen bitmap with its device context, both obtained from
// EngineSystem(). The constructor calls Prepare and the destructor Release, and Prepare itself
// begins with Release, so it can be repeated without leaking the earlier surface. Release nulls
// the handles, which makes a second call harmless.
CFontCanvas::CFontCanvas()
{
    Prepare();
}

CFontCanvas::~CFontCanvas()
{
    Release();
}

void CFontCanvas::Prepare()
{
    Release();
    CEngineSystem& system = EngineSystem();
    m_hDC = system.CreateCanvasDC();
    m_nCellSize = CELL_SIZE;
    m_nHeight = SURFACE_HEIGHT;
    void* pBits = nullptr;
    // Two cells of 150 give a width of 300, so m_nPixelCount becomes 90000, counted in pixels and
    // not bytes.
    m_hBitmap = m_hDC ? system.CreateCanvasBitmap(m_hDC, 2 * m_nCellSize, m_nHeight, &pBits) : nullptr;
    m_pPixels = static_cast<BYTE*>(pBits);
    m_nPixelCount = 2 * m_nCellSize * m_nHeight;
    if (m_hBitmap == nullptr || m_pPixels == nullptr) {
        WriteGameLog("字体创建错误，m_hBitmap==NULL||m_data==NULL");
        ShowSystemError("字体创建");
    }
    if (m_hDC) {
        if (m_hBitmap)
            m_hOldBitmap = system.SelectInto(m_hDC, m_hBitmap);
        system.SetCanvasColors(m_hDC, 0x000000, 0xFFFFFF);
    }
    m_textColor = 0xFF7D327D;
    m_nCounters[0] = m_nCounters[1] = 0;
    m_texts.RemoveAll();
    m_nTextIndex = -1;
    memset(m_glyphState, 0, sizeof(m_glyphState));
}

void CFontCanvas::Release()
{
    CEngineSystem& system = EngineSystem();
    if (m_hFont) {
        // The font is deselected before its deletion, for the same reason as the bitmap below.
        if (m_hDC)
            system.SelectInto(m_hDC, m_hOldFont);
        system.DeleteGdiObject(m_hFont);
        m_hFont = m_hOldFont = nullptr;
    }
    // A bitmap still selected into a DC cannot be deleted.
    if (m_hDC && m_hBitmap)
        system.SelectInto(m_hDC, m_hOldBitmap);
    if (m_hBitmap)
        system.DeleteGdiObject(m_hBitmap);
    if (m_hDC)
        system.DeleteCanvasDC(m_hDC);
    m_hDC = m_hBitmap = m_hOldBitmap = nullptr;
    // The pixels went with the bitmap, so the pointer must not outlive it.
    m_pPixels = nullptr;
}
