// The host build draws nothing: there is no table window to paint.
#include "CardArea.h"

void CCardArea::PaintHand(CDC*, int) {}
void CCardArea::PaintPlayedCards(CDC*, int) {}
void CCardArea::DrawDeck(CDC*) {}
void CCardArea::RedrawHand(int) {}
void CCardArea::RedrawPlayedCards(int) {}
void CCardArea::ErasePlayedCards(int) {}
void CCardArea::RedrawDeckCard(int) {}
void CCardArea::DrawDealtCard(int, int) {}
