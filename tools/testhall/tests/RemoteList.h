// A list control of the client read from the hall's side: a request's
// buffer is placed in the client's process, filled there and read back.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace remotelist {

// Sends the list a message whose lParam is a block of that size in the
// list's process, with the text buffer after it; the block is written
// before and the text read after. "?" when any step fails; the message's
// answer in *pResult.
template <class Block, class Fill>
std::string AskText(HWND hList, UINT message, WPARAM wParam, Fill fill, DWORD_PTR* pResult = nullptr)
{
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hList, &dwProcess);
    HANDLE hProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcess);
    if (hProcess == nullptr)
        return "?";
    const SIZE_T nText = 256;
    BYTE* pRemote = static_cast<BYTE*>(
        VirtualAllocEx(hProcess, nullptr, sizeof(Block) + nText, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    std::string text = "?";
    if (pRemote != nullptr) {
        Block block = {};
        fill(block, reinterpret_cast<LPSTR>(pRemote + sizeof(Block)), static_cast<int>(nText));
        SIZE_T n = 0;
        char buffer[nText] = {};
        DWORD_PTR result = 0;
        if (WriteProcessMemory(hProcess, pRemote, &block, sizeof block, &n) &&
            SendMessageTimeoutA(hList, message, wParam, reinterpret_cast<LPARAM>(pRemote), SMTO_NORMAL, 5000,
                                &result) &&
            ReadProcessMemory(hProcess, pRemote + sizeof(Block), buffer, nText - 1, &n))
            text = buffer;
        VirtualFreeEx(hProcess, pRemote, 0, MEM_RELEASE);
        if (pResult != nullptr)
            *pResult = result;
    }
    CloseHandle(hProcess);
    return text;
}

inline std::string ItemText(HWND hList, int nItem, int nSubItem)
{
    return AskText<LVITEMA>(hList, LVM_GETITEMTEXTA, static_cast<WPARAM>(nItem),
                            [&](LVITEMA& item, LPSTR pText, int nText) {
                                item.iSubItem = nSubItem;
                                item.pszText = pText;
                                item.cchTextMax = nText;
                            });
}

// A column's title; "?" beyond the last.
inline std::string ColumnTitle(HWND hList, int nColumn)
{
    DWORD_PTR found = 0;
    const std::string title = AskText<LVCOLUMNA>(
        hList, LVM_GETCOLUMNA, static_cast<WPARAM>(nColumn),
        [](LVCOLUMNA& col, LPSTR pText, int nText) {
            col.mask = LVCF_TEXT;
            col.pszText = pText;
            col.cchTextMax = nText;
        },
        &found);
    return found ? title : "?";
}

inline int ItemCount(HWND hList)
{
    DWORD_PTR n = 0;
    SendMessageTimeoutA(hList, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 5000, &n);
    return static_cast<int>(n);
}

} // namespace remotelist
