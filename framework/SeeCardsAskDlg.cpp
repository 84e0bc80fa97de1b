/*
 * Hands the shared answer dialog this question's answer message and its four control ids.
 */
#include "SeeCardsAskDlg.h"

#include "GameMessages.h"
#include "dialogs/SeeCardsAskDlg_rc.h"

CSeeCardsAskDlg::CSeeCardsAskDlg(CWnd* pOwner)
    : CPlayerAnswerDlg(pOwner, WM_GAME_SEE_CARDS_ANSWER,
                       {IDC_SEE_CARDS_PORTRAIT, IDC_SEE_CARDS_NAME, IDC_SEE_CARDS_AGREE, IDC_SEE_CARDS_REFUSE})
{
}
