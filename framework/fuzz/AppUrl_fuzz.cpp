// The URL side over arbitrary addresses: the host filter and the list
// decoder, address resolution, the URL commands and the query joiner.
// Input: an address, optionally a zero byte and a second address.
#include "AppUrlCommand.h"
#include "HostFilter.h"
#include "HtmlPage.h"

#include "ZflKeys.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Stands in for the frame, so commands run without windows, browser or hall; posts report failure
// and signing gives the address back unchanged.
class CNullOwner : public IAppUrlOwner {
public:
    BOOL PostUrlCommand(CAppUrlCommand*) override { return FALSE; }
    void NavigateTo(LPCTSTR) override {}
    int PostToHallFrame(UINT, WPARAM, LPARAM) override { return 0; }
    int GetUserId() override { return 1; }
    BOOL IsNoHallMode() override { return FALSE; }
    CString MakeSignedUrl(LPCTSTR pszUrl, BOOL) override { return CString(pszUrl); }
    void OpenUrlInBrowser(LPCTSTR, BOOL) override {}
};

} // namespace

// A broken rule ends in abort, which the fuzzer records as a crash; results not checked here only
// have to come back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nZero = input.find('\0');
    const std::string first = input.substr(0, nZero);
    // Without a zero byte the whole input is the first address and the second is empty. "a.b/x",
    // zero, "q=1" gives "a.b/x" and "q=1".
    const std::string second = nZero == std::string::npos ? std::string() : input.substr(nZero + 1);

    CStringList list;
    list.AddTail("a.b");
    list.AddTail("127.0.0.1:8080");
    // The same raw bytes also serve as an encoded host list.
    HostListDecode(data, size, ZFL_DEFAULT_KEYS.hostList, list);
    CString host;
    if (HostFilterHostPart(first.c_str(), host)) {
        // A host part that was found must be cut clean of path, query, user and blank.
        if (host.IsEmpty() || host.FindOneOf("/?#\\@ ") >= 0)
            std::abort();
    }
    const BOOL bAllowed = HostFilterIsAllowed(first.c_str(), list);
    // Only a javascript: address may be allowed without a host.
    if (bAllowed && host.IsEmpty() && HtmlUrlScheme(first.c_str()) != "javascript:")
        std::abort();

    HtmlResolveUrl(first.c_str(), second.c_str());
    HtmlCleanUrl(first.c_str());

    CNullOwner owner;
    CAppUrlCommand command(&owner, first.c_str());
    command.Handle();
    command.Open();
    const CString http = command.ToHttpUrl();
    // Whatever the address, the result must begin with http, which https does too.
    if (http.Left(4) != "http")
        std::abort();
    const CString joined = AppendUrlQuery(first.c_str(), second.c_str());
    // Joining may add to the first address but never shorten it; first holds no zero, so its size
    // is its text length.
    if (joined.GetLength() < static_cast<int>(first.size()))
        std::abort();
    return 0;
}
