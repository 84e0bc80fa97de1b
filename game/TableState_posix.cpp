// The host build draws no info box: there are neither skin bitmaps nor a pane.
#include "TableState.h"

void CTableState::LoadInfoBitmaps() {}
void CTableState::DrawInfoBox(CDC*) {}
void CTableState::RedrawInfoBox() {}
void CTableState::GetInfoBoxRect(CRect& rect) const { rect.SetRectEmpty(); }
void CTableState::DrawInfoNumber(CDC*, int, int, int) {}
