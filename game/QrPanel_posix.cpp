// The host build draws no QR panel: there is no pane.
#include "QrPanel.h"

void CQrPanel::Draw(CDC*, int) const {}
