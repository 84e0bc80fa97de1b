/*
 * Paints a shown panel in two steps, the frame first so that the code lands on top.
 */
#include "Dc.h"
#include "QrPanel.h"

void CQrPanel::Draw(CDC* pDC, int nPaneHeight) const
{
    if (!m_bShown || pDC == nullptr)
        return;
    const QrPanelPlace place = PlaceIn(nPaneHeight);
    m_frame.Draw(pDC->GetSafeHdc(), place.frame);
    m_code.Draw(pDC->GetSafeHdc(), place.code);
}
