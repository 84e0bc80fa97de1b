// The resource manager: registry, record table, lookup, loading by kind,
// release and the fatal path.
#include "ResourceManager.h"

#include "EngineSystem.h"
#include "ScriptHost.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Kind and extensions, in the order they are registered.
const struct {
    const char* pszKind;
    // Unused slots are null and the constructor skips them; a kind with more than 13 extensions
    // needs a larger array.
    const char* apszExtensions[13];
} kRegistry[] = {
    {".imge", {".pps", ".png", ".jpg", ".gif", ".bmp", ".mng", ".ico", ".tga", ".tif", ".pcx", ".wbmp", ".wmf"}},
    {".sound", {".mp3", ".wav", ".ogg", ".mid"}},
    {".text", {".txt", ".doc"}},
    {".ini", {".ini", ".xyi"}},
    {".vedio", {".avi", ".rm", ".rmvb", ".mpeg"}},
    {".script", {".xys", ".lua"}},
    {".flash", {".swf", ".flv"}},
    {".http", {".htm", ".asp", ".html", ".aspx", ".jsp", ".php", ".cgi"}},
};

// Searched by hash in GetFormatExtension, so the order has no effect on the result.
const char* const kFormatExtensions[] = {".pps", ".bmp", ".png", ".gif", ".jpg", ".ico",
                                         ".tga", ".tif", ".mng", ".pcx", ".wbmp", ".wmf"};

} // namespace

bool CResourceManager::PathLess::operator()(const std::string& a, const std::string& b) const
{
    // Byte by byte as unsigned characters, exact case.
    return a < b;
}

// Built on the first call, which is also when the program folder is looked up and the extensions
// are registered.
CResourceManager& CResourceManager::Instance()
{
    static CResourceManager s_manager;
    return s_manager;
}

CResourceManager::CResourceManager()
{
    strncpy(m_szFolder, EngineModuleDir(), sizeof(m_szFolder) - 1);
    // strncpy leaves no terminator when the source fills the count.
    m_szFolder[sizeof(m_szFolder) - 1] = '\0';
    for (const auto& row : kRegistry)
        for (const char* pszExtension : row.apszExtensions)
            if (pszExtension)
                RegisterExtension(pszExtension, row.pszKind);
}

CResourceManager::~CResourceManager()
{
    // The library stays loaded until the process ends; the other tables
    // are freed without the release callback.
    for (auto& entry : m_records) {
        ResourceRecord& record = entry.second;
        // Image data is a single ImageRecord with contents of its own; other data is a BYTE array
        // from ReadOpenFile. Each needs its matching form of delete.
        if (record.pData && record.nKind == KIND_IMAGE) {
            FreeImageRecord(static_cast<ImageRecord*>(record.pData));
            delete static_cast<ImageRecord*>(record.pData);
        } else {
            delete[] static_cast<BYTE*>(record.pData);
        }
    }
    // ReleaseAll clears the package table after closing the files, so none is closed a second time
    // here.
    for (auto& entry : m_packages)
        std::fclose(entry.second);
}

void CResourceManager::RegisterExtension(LPCSTR pszExtension, LPCSTR pszKind)
{
    // Both sides are stored as hashes. emplace keeps an existing entry, so the first kind
    // registered for an extension wins.
    m_extensions.emplace(RsHash(pszExtension), RsHash(pszKind));
}

int32_t CResourceManager::KindOfExtension(int32_t nExtensionHash) const
{
    auto it = m_extensions.find(nExtensionHash);
    // 0 stands for an extension that is not registered.
    return it == m_extensions.end() ? 0 : it->second;
}

// Tries the three slots under which AddResourceRecord files a name and loads the data on demand.
// Null means the name is unknown; a known resource that fails to load ends the process instead of
// returning.
ResourceRecord* CResourceManager::LookupResource(LPCSTR pszName)
{
    CZflAutoLock lock(&m_lookupLock);
    const int32_t r = RsHash(pszName), j = JsHash(pszName), t = Hash31(pszName);
    auto probe = [this](int32_t key, int32_t a, int32_t b) -> ResourceRecord* {
        auto it = m_records.find(key);
        // A matching key alone may belong to another name, so the other two hashes must agree too.
        // The order of a and b has to follow the rotation used in AddResourceRecord.
        if (it == m_records.end() || it->second.nCheckA != a || it->second.nCheckB != b)
            return nullptr;
        return &it->second;
    };
    ResourceRecord* pRecord = probe(r, j, t);
    if (pRecord == nullptr)
        pRecord = probe(j, t, r);
    if (pRecord == nullptr)
        pRecord = probe(t, r, j);
    if (pRecord == nullptr || pRecord->nKey == 0)
        return nullptr;
    if ((pRecord->nFlags & RESOURCE_LOADED) || LoadResourceByKind(pRecord))
        return pRecord;
    // Does not come back, which is why no return follows.
    FailResourceLoad(pRecord->path.c_str());
}

int CResourceManager::LoadResourceByKind(ResourceRecord* pRecord)
{
    // Data already present is kept; reading again would overwrite the pointer and leak the buffer.
    if (pRecord->pData)
        return 1;
    if (pRecord->nKind == KIND_IMAGE)
        return LoadImageResource(pRecord);
    if (pRecord->nKind == KIND_SCRIPT)
        return LoadScriptResource(pRecord);
    if (pRecord->nKind == KIND_PALETTE)
        return LoadPaletteResource(pRecord);
    // Plain kinds count as loaded even when the read failed; the next
    // lookup reads again.
    pRecord->pData = ReadResourceBytes(pRecord->path.c_str(), pRecord->nFlags, pRecord->nOffset, &pRecord->nLength);
    return 1;
}

BYTE* CResourceManager::ReadResourceBytes(LPCSTR pszPath, int32_t nFlags, uint32_t nOffset, uint32_t* pLength)
{
    FILE* f = nullptr;
    if (nFlags & RESOURCE_IN_PACKAGE) {
        // A package is found by the path given to OpenPackageFile, so both must be spelled alike.
        // One that was never opened ends up in the log as a file that failed to open.
        auto it = m_packages.find(pszPath);
        if (it != m_packages.end())
            f = it->second;
    } else {
        f = EngineSystem().OpenFile(pszPath, "rb");
    }
    if (f == nullptr) {
        WriteGameLog("文件%s 打开失败!", pszPath);
        return nullptr;
    }
    BYTE* pData = ReadOpenFile(f, nOffset, pLength);
    // Package files stay open for later reads and belong to m_packages; only a file opened by this
    // call is closed.
    if (!(nFlags & RESOURCE_IN_PACKAGE))
        std::fclose(f);
    return pData;
}

int CResourceManager::LoadPaletteResource(ResourceRecord* pRecord)
{
    // A local copy, so the record's own length stays as it was when 0 is replaced by the file
    // size.
    uint32_t length = pRecord->nLength;
    BYTE* pBytes = ReadResourceBytes(pRecord->path.c_str(), pRecord->nFlags, pRecord->nOffset, &length);
    if (pBytes == nullptr)
        return 0;
    GlobalPalette palette;
    bool ok = ReadGlobalPalette(&palette, pBytes, length);
    delete[] pBytes;
    if (!ok)
        return 0;
    // The palette goes into its own table under the name read from the file, and the record's
    // pData stays null. If that name is already present, emplace keeps the earlier palette.
    m_palettes.emplace(palette.szName, palette);
    return 1;
}

int CResourceManager::LoadScriptResource(ResourceRecord* pRecord)
{
    // Without a script host the load fails, which a lookup turns into the fatal path, so the host
    // must be set before the first script is looked up.
    if (m_pScriptHost == nullptr)
        return 0;
    BYTE* pBytes = ReadResourceBytes(pRecord->path.c_str(), pRecord->nFlags, pRecord->nOffset, &pRecord->nLength);
    if (pBytes == nullptr)
        return 0;
    // The zero that ReadOpenFile appends ends the text; a zero byte inside the file would end it
    // sooner.
    CScriptValue text(reinterpret_cast<const char*>(pBytes));
    delete[] pBytes;
    return m_pScriptHost->CompileScriptText(text) == -1 ? 0 : 1;
}

GlobalPalette* CResourceManager::FindPalette(LPCSTR pszName)
{
    auto it = m_palettes.find(pszName);
    // Points into the table, so it is valid only until ReleaseAll clears the palettes.
    return it == m_palettes.end() ? nullptr : &it->second;
}

LPCSTR CResourceManager::GetFormatExtension(int32_t nFormat)
{
    for (const char* pszExtension : kFormatExtensions)
        if (RsHash(pszExtension) == nFormat)
            return pszExtension;
    return "";
}

void CResourceManager::ReleaseResource(int32_t nKey)
{
    auto it = m_records.find(nKey);
    // Frees the data of this one slot. The records under the name's other two keys hold their own
    // data pointers and are not touched.
    if (it != m_records.end() && it->second.nKey == nKey)
        m_pfnRelease(&it->second);
}

void CResourceManager::DefaultReleaseRecord(ResourceRecord* pRecord)
{
    if (pRecord->nKind == KIND_IMAGE) {
        auto* pImage = static_cast<ImageRecord*>(pRecord->pData);
        if (pImage)
            FreeImageRecord(pImage);
        delete pImage;
    } else {
        delete[] static_cast<BYTE*>(pRecord->pData);
    }
    pRecord->pData = nullptr;
    // With the flag cleared and pData null, the next lookup loads the resource afresh; the record
    // itself stays in the table.
    pRecord->nFlags &= ~RESOURCE_LOADED;
}

void CResourceManager::ReleaseAll()
{
    // Only the last holder frees anything: with a count of 2 the first call lowers it to 1, and
    // the second does the release.
    if (m_nReferenceCount > 1) {
        --m_nReferenceCount;
        return;
    }
    m_nReferenceCount = 0;
    for (auto& entry : m_records)
        m_pfnRelease(&entry.second);
    for (auto& entry : m_packages)
        std::fclose(entry.second);
    if (m_dwFlags & MANAGER_SOUND_READY)
        UnloadBass();
    m_packages.clear();
    // Must come after the release loop, because the records hold raw pointers that clearing the
    // table would not free.
    m_records.clear();
    m_palettes.clear();
}

// Logs and shows the failure first, then releases the resources and ends the process.
void CResourceManager::FailResourceLoad(LPCSTR pszPath)
{
    // The path may live in a record that ReleaseAll removes.
    const std::string path = pszPath;
    WriteGameLog("资源载入错误:%s未找到", path.c_str());
    CString text;
    text.Format("资源:%s未能正确的载入,请重新下载游戏!", path.c_str());
    EngineSystem().ShowAppBox(text, 0 /* MB_OK */);
    ReleaseAll();
    // Not 0: whoever waits on the process must see a failure.
    EngineSystem().ExitProcess(RESOURCE_FAILURE_EXIT_CODE);
    std::abort(); // an ExitProcess that came back
}

void CResourceManager::InsertRecord(const ResourceRecord& record)
{
    // An occupied key keeps its old record, so adding the same name twice leaves the first path
    // and data in place.
    m_records.emplace(record.nKey, record);
}

void CResourceManager::AddResourceRecord(LPCSTR pszName, LPCSTR pszPath, int32_t nKind, int32_t nFormat,
                                         int32_t nFlags, uint32_t nOffset, uint32_t nLength)
{
    const int32_t r = RsHash(pszName), j = JsHash(pszName), t = Hash31(pszName);
    // Each row rotates the three hashes, so every one serves once as the key while the other two
    // act as checks. If another name already holds key r, this one is still found under j or t.
    const int32_t keys[3][3] = {{r, j, t}, {j, t, r}, {t, r, j}};
    for (const auto& k : keys) {
        InsertRecord({k[0], k[1], k[2], nFormat, nKind, nFlags, pszPath, nOffset, nLength, nullptr});
    }
}

bool CResourceManager::OpenPackageFile(LPCSTR pszPath)
{
    // Without this test a repeated call would open a second FILE* that emplace drops, leaving it
    // open with no owner.
    if (m_packages.count(pszPath))
        return true;
    FILE* f = EngineSystem().OpenFile(pszPath, "rb");
    if (f == nullptr)
        return false;
    m_packages.emplace(pszPath, f);
    return true;
}
