// The web view's page reader over arbitrary bytes: every text stays within
// its limit, and every link resolves against a page address.
#include "HtmlPage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const HtmlPage page = ReadHtmlPage(reinterpret_cast<const char*>(data), size);
    if (page.strTitle.GetLength() > HTML_MAX_TEXT || static_cast<int>(page.links.size()) > HTML_MAX_LINKS)
        std::abort();
    for (const HtmlPageLink& l : page.links) {
        if (l.strText.GetLength() > HTML_MAX_TEXT || l.strHref.GetLength() > HTML_MAX_URL)
            std::abort();
        const CString url = HtmlResolveUrl("http://127.0.0.1:8080/dir/page.html?q=1", l.strHref);
        if (url.IsEmpty() && !HtmlCleanUrl(l.strHref).IsEmpty())
            std::abort();
    }
    return 0;
}
