// Builds a DLGTEMPLATE in memory (no resource file needed): a header, an
// optional font, and items of the predefined classes.
#pragma once

#include "AfxTypes.h"

#include <cstring>
#include <string>
#include <vector>

class DlgTemplate {
public:
    enum Class : WORD { Button = 0x0080, Edit = 0x0081, Static = 0x0082 };

    DlgTemplate(DWORD style, short cx, short cy, const char* caption = "")
        : m_style(style | DS_SETFONT), m_cx(cx), m_cy(cy), m_caption(caption)
    {
    }
    DlgTemplate& Item(Class cls, WORD id, DWORD style, short x, short y, short cx, short cy,
                      const char* text = "")
    {
        m_items.push_back({cls, id, style | WS_CHILD | WS_VISIBLE, x, y, cx, cy, text});
        return *this;
    }
    // The template, DWORD aligned, valid while this object lives.
    LPCDLGTEMPLATE Get()
    {
        m_words.clear();
        PutDword(m_style);
        PutDword(0); // extended style
        m_words.push_back(static_cast<WORD>(m_items.size()));
        m_words.push_back(0); // x
        m_words.push_back(0); // y
        m_words.push_back(static_cast<WORD>(m_cx));
        m_words.push_back(static_cast<WORD>(m_cy));
        m_words.push_back(0); // no menu
        m_words.push_back(0); // predefined dialog class
        PutText(m_caption);
        m_words.push_back(9); // point size
        PutText("Tahoma");
        for (const ItemData& item : m_items) {
            if (m_words.size() % 2)
                m_words.push_back(0); // items start on a DWORD
            PutDword(item.style);
            PutDword(0);
            m_words.push_back(static_cast<WORD>(item.x));
            m_words.push_back(static_cast<WORD>(item.y));
            m_words.push_back(static_cast<WORD>(item.cx));
            m_words.push_back(static_cast<WORD>(item.cy));
            m_words.push_back(item.id);
            m_words.push_back(0xFFFF);
            m_words.push_back(item.cls);
            PutText(item.text);
            m_words.push_back(0); // no creation data
        }
        return reinterpret_cast<LPCDLGTEMPLATE>(m_words.data());
    }

private:
    struct ItemData {
        Class cls;
        WORD id;
        DWORD style;
        short x, y, cx, cy;
        std::string text;
    };
    void PutDword(DWORD v)
    {
        m_words.push_back(LOWORD(v));
        m_words.push_back(HIWORD(v));
    }
    // ASCII only: the template's strings are UTF-16.
    void PutText(const std::string& text)
    {
        for (unsigned char c : text)
            m_words.push_back(c);
        m_words.push_back(0);
    }

    DWORD m_style;
    short m_cx, m_cy;
    std::string m_caption;
    std::vector<ItemData> m_items;
    std::vector<WORD> m_words;
};
