// The chat markup: plain text with tags between angle brackets that set
// size, colour, face, effects and a link target, and insert face pictures.
// Reading it needs no window: CChatRichEdit applies what these give.
//
//   <>                  the tag defaults: 180 twips, black, "宋体", no effects
//   <s=240,c=255,e=bu>  size in twips, decimal COLORREF, effect letters
//   <f=face,l=target>   face name, link target (used with e=l)
//   <z=12>              face picture 12 before the text
//
// A line is cut before every '<'; a segment that begins with '<' and holds
// a '>' has a tag, any other is text shown as it stands.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"

#include <cstddef>
#include <vector>

// Effect bits, the rich edit's CFE_* values.
enum : DWORD {
    CHAT_FX_BOLD = 0x0001,
    CHAT_FX_ITALIC = 0x0002,
    CHAT_FX_UNDERLINE = 0x0004,
    CHAT_FX_LINK = 0x0020,
};

enum : LONG {
    CHAT_TAG_HEIGHT = 180,        // twips when a tag has no s=
    CHAT_DEFAULT_MAX_HEIGHT = 2000,
};

// What one tag sets. Every field is set by every tag, from its attribute
// or from the attribute's default.
struct ChatTagFormat {
    LONG nHeight;      // twips
    COLORREF crColour; // 0x00BBGGRR
    DWORD dwEffects;   // CHAT_FX_*
    int nExtra;        // 1 when the effects held 'p'
    char szFace[32];
    char szLink[256];
};

// How tags are read: the largest s= value and whether e=l makes links.
struct ChatTagOptions {
    LONG nMaxHeight = CHAT_DEFAULT_MAX_HEIGHT;
    bool bLinks = true;
};

// One segment of a line.
struct ChatSegment {
    CString strText;      // shown literally
    bool bHasTag = false; // when false, the text takes the control's default format
    int nPicture = 0;     // face picture inserted before the text; 0 for none
    ChatTagFormat format{};
};

// Reads one tag, from its '<' to its '>' inclusive (nLength bytes). Fills
// every field of the format and answers the face picture number to insert
// before the text, 0 for none (a z= value of 0 or less inserts none).
int ParseChatTag(const char* pTag, size_t nLength, const ChatTagOptions& options, ChatTagFormat& format);

// The offsets where the segments of a line begin: 0, then every '<' after
// the first byte. Each segment runs to the next offset or to nLength.
void CutChatMarkup(const char* pText, size_t nLength, std::vector<size_t>& starts);

// Reads one segment: its tag when it begins with '<' and holds a '>', and
// the text after the tag (or the whole segment).
void ReadChatSegment(const char* pSegment, size_t nLength, const ChatTagOptions& options, ChatSegment& segment);

// A whole line, segment by segment (empty segments are left out).
std::vector<ChatSegment> ReadChatMarkup(const char* pText, size_t nLength, const ChatTagOptions& options);

// Another player's text on one line: CR and LF become blanks, so the text
// cannot start a line of its own (a forged system line).
CString ChatBlankLineBreaks(LPCTSTR pszText);
