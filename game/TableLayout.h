// Where the table pane's controls and marks sit: pure geometry of the
// pane's client size (W x H), the own hand rectangle and the seat plates,
// shared by the pane and its tests.
#pragma once

#include "AfxGeometry.h"

// The control's rectangle at a client size, the own hand rectangle R giving
// the row of the start and play buttons; empty for the member marks (see
// MemberMarkRect) and for ids the pane does not place.
CRect TableControlRect(int nId, int nWidth, int nHeight, const CRect& rcOwnHand);
// The throw button's left edge: further left while the player leads.
int ThrowButtonLeft(int nWidth, bool bLeading);
// The 20 x 20 member mark of a seat beside its plate rectangle.
CRect MemberMarkRect(int nSeat, const CRect& rcPlate);
// The ready mark of a seat (the mark's own size), the start button's top
// placing the own one.
CRect ReadyMarkRect(int nSeat, int nWidth, int nHeight, int nStartTop, int cxMark, int cyMark);
// The finishing mark of a seat, a quarter of a cx x cy strip, beside its plate.
CRect FinishMarkRect(int nSeat, const CRect& rcPlate, int cxStrip, int cyStrip);
// The cannot-beat tip: 115 x 25 above the start button's row.
CRect PassTipRect(const CRect& rcOwnHand, int nStartTop);
// A seat's chat bubble, 187 x 144, from its played area.
CRect ChatBubbleRect(int nSeat, const CRect& rcPlayedArea);
// The waiting animation's strip (its widest frame).
CRect WaitingAnimRect(int nWidth, int nHeight);
// The trusteeship banner: 250 x 35 around the pane's middle.
CRect TrusteeshipBannerRect(int nWidth, int nHeight);
// The ticket animation: a frame's cx x cy, its right edge at the exchange
// button's left, its top 5 px below the button's top.
CRect TicketAnimRect(const CRect& rcExchange, int cxFrame, int cyFrame);
// The left edge of digit i of an n-digit ticket count dw px wide each, the
// count centred on the frame's left + 114 + dw.
int TicketDigitLeft(const CRect& rcAnim, int nDigitWidth, int nDigits, int i);
