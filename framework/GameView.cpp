#include "GameView.h"

IMPLEMENT_DYNCREATE(CGameView, CView)
