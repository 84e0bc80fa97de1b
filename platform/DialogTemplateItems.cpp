#include "DialogTemplateItems.h"

#include <cstring>

namespace {

// DS_SETFONT and DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS): a font follows the title.
const DWORD kSetFont = 0x40;

class Reader {
public:
    Reader(const BYTE* p, size_t n) : m_p(p), m_n(n) {}
    bool Word(WORD& v)
    {
        if (m_at + 2 > m_n)
            return false;
        std::memcpy(&v, m_p + m_at, 2);
        m_at += 2;
        return true;
    }
    bool Dword(DWORD& v)
    {
        if (m_at + 4 > m_n)
            return false;
        std::memcpy(&v, m_p + m_at, 4);
        m_at += 4;
        return true;
    }
    bool Skip(size_t n)
    {
        if (n > m_n - m_at)
            return false;
        m_at += n;
        return true;
    }
    // A string of UTF-16 units up to its zero.
    bool Text()
    {
        WORD c;
        do {
            if (!Word(c))
                return false;
        } while (c != 0);
        return true;
    }
    // 0: nothing; 0xFFFF: an ordinal follows; else a string.
    bool TextOrOrdinal()
    {
        WORD c;
        if (!Word(c))
            return false;
        if (c == 0)
            return true;
        if (c == 0xFFFF)
            return Skip(2);
        return Text();
    }
    bool AlignDword() { return Skip((4 - m_at % 4) % 4); }

private:
    const BYTE* m_p;
    size_t m_n;
    size_t m_at = 0;
};

} // namespace

BOOL ReadDialogTemplateIds(const BYTE* pData, size_t nLength, std::vector<int>& ids)
{
    ids.clear();
    if (pData == nullptr)
        return FALSE;
    Reader r(pData, nLength);
    WORD w0 = 0, w1 = 0, nItems = 0;
    DWORD dwStyle = 0, dwUnused = 0;
    if (!r.Word(w0) || !r.Word(w1))
        return FALSE;
    const bool bEx = w0 == 1 && w1 == 0xFFFF;
    if (bEx) {
        if (!r.Dword(dwUnused) || !r.Dword(dwUnused) || !r.Dword(dwStyle))
            return FALSE;
    } else {
        dwStyle = static_cast<DWORD>(w0) | (static_cast<DWORD>(w1) << 16);
        if (!r.Dword(dwUnused))
            return FALSE;
    }
    if (!r.Word(nItems) || !r.Skip(8) || !r.TextOrOrdinal() || !r.TextOrOrdinal() || !r.Text())
        return FALSE;
    if ((dwStyle & kSetFont) && !(r.Skip(bEx ? 6 : 2) && r.Text()))
        return FALSE;
    for (WORD i = 0; i < nItems; ++i) {
        DWORD dwId = 0;
        WORD wId = 0, nExtra = 0;
        if (!r.AlignDword())
            return FALSE;
        // Ex: help id, extended style, style, place, a 32-bit id; else
        // style, extended style, place, a 16-bit id.
        if (bEx ? !(r.Skip(20) && r.Dword(dwId)) : !(r.Skip(16) && r.Word(wId)))
            return FALSE;
        if (!r.TextOrOrdinal() || !r.TextOrOrdinal() || !r.Word(nExtra))
            return FALSE;
        // The classic item's count includes its own word.
        if (!r.Skip(bEx ? nExtra : nExtra >= 2 ? nExtra - 2u : 0u))
            return FALSE;
        ids.push_back(bEx ? static_cast<int>(dwId) : static_cast<int>(static_cast<short>(wId)));
    }
    return TRUE;
}
