/*
 * Looks the button spacing up through ReadInt at each call, keeping no copy here.
 */
#include "TeskSkin.h"

int CTeskSkin::GetButtonTopOffset() { return ReadInt("DLGBAR", "BTNTopOffset", 0); }
int CTeskSkin::GetButtonInterval() { return ReadInt("DLGBAR", "BTNInterval", 4); }
