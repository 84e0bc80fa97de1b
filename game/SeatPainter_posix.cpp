// The host build draws nothing: there is no table window to paint.
#include "SeatPainter.h"

void CSeatPainter::CreateSeatFonts() {}
void CSeatPainter::FreeDrawingObjects() {}
void* CSeatPainter::GetSeatFont(int) const { return nullptr; }
void CSeatPainter::LoadGainsImages() {}
void CSeatPainter::DrawSeatPlate(CDC*, int) {}
void CSeatPainter::DrawSeatGains(CDC*, int) {}
void CSeatPainter::RedrawSeatPlate(int) {}
void CSeatPainter::DrawCountdown(CDC*) {}
void CSeatPainter::RedrawCountdown() {}
void CSeatPainter::EraseCountdown(int) {}
