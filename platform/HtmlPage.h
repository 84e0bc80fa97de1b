// The web view's page reader: the title and the links of a GBK page, and
// addresses resolved against the page's own. No script, no layout: only
// what the view paints and its document lists. Both builds.
#pragma once

#include "AfxString.h"

#include <cstddef>
#include <vector>

struct HtmlPageLink {
    CString strText;   // inner text, tags dropped, blanks folded
    CString strHref;   // as written (entities decoded), unresolved
    CString strTarget; // the target frame name, empty when none
};

struct HtmlPage {
    CString strTitle;
    std::vector<HtmlPageLink> links;
};

// Limits of what one page gives: more links are dropped, longer texts cut
// at a whole character, a link whose address is longer is dropped.
const int HTML_MAX_LINKS = 512;
const int HTML_MAX_TEXT = 1024;
const int HTML_MAX_URL = 2083;

// Reads nLength bytes (no terminator needed; zero bytes are text).
HtmlPage ReadHtmlPage(const char* pData, size_t nLength);

// The scheme of an address with its colon in lower case ("http:"), or
// empty when it has none.
CString HtmlUrlScheme(LPCTSTR pszUrl);

// Tabs and line breaks dropped, blanks and controls trimmed; in http(s)
// addresses a backslash at a character boundary becomes '/', as browsers
// read it, so the host filter and the fetch see the same host.
CString HtmlCleanUrl(LPCTSTR pszUrl);

// The address a link names on the page at pszBase: absolute addresses as
// they stand; "//host", "/path", "?query", "#part" and relative paths
// against a base with a host (dot segments removed); blanks, tabs and line
// breaks around and inside dropped. A base without "//" leaves a relative
// reference as it stands.
CString HtmlResolveUrl(LPCTSTR pszBase, LPCTSTR pszRef);
