/*
 * Calls a system entry through a pointer found at run time, so the program still starts where that
 * entry does not exist.
 */
#include "LayeredAttributes.h"

BOOL SetLayeredAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags)
{
    return SetLayeredAttributesFrom("user32.dll", hWnd, crKey, bAlpha, dwFlags);
}

BOOL SetLayeredAttributesFrom(LPCSTR pszModule, HWND hWnd, COLORREF crKey, BYTE bAlpha,
                              DWORD dwFlags)
{
    typedef BOOL(WINAPI * SetLayeredFn)(HWND, COLORREF, BYTE, DWORD);
    HMODULE hModule = ::LoadLibraryA(pszModule);
    if (hModule == nullptr)
        return FALSE;
    BOOL bResult = FALSE;
    auto pfn = reinterpret_cast<SetLayeredFn>(
        reinterpret_cast<void*>(::GetProcAddress(hModule, "SetLayeredWindowAttributes")));
    // The pointer leads into the loaded module, so the call has to come before FreeLibrary.
    if (pfn != nullptr)
        bResult = pfn(hWnd, crKey, bAlpha, dwFlags);
    ::FreeLibrary(hModule);
    return bResult;
}
