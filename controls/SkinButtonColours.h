// The skinned button's colour arithmetic, without windows: the balanced
// shift of a state colour and the grey level of the grey icon copy.
#pragma once

#include "AfxTypes.h"

// Shifts all three channels by one amount, so the colour keeps its balance
// and stays within 0..255: for a positive offset the amount is the smallest
// of the offset and each channel's room up, for a negative one the largest
// of the offset and each channel's room down. FALSE (colour unchanged) for
// an offset outside -255..255.
BOOL SkinShiftColour(COLORREF& crColour, int nOffset);

// trunc(0.299 R + 0.587 G + 0.114 B), exactly.
BYTE SkinGreyLevel(BYTE r, BYTE g, BYTE b);
