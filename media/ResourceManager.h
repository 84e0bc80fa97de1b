// CResourceManager: the media engine's one shared object. It knows resources
// by name (three hashes of it), loads them on first use by their kind, and
// owns the extension registry, the record table, open package files, named
// palettes, the font canvas, the script host link and the audio library's
// side of the sound player (ResourceManagerSound.cpp). An image, script or
// palette resource that is registered but does not load is fatal: logged,
// told to the user, everything released, and the process ends with
// RESOURCE_FAILURE_EXIT_CODE.
//
// The client itself enters no records, so lookups find nothing; records,
// package files and palettes are entered by AddResourceRecord and
// OpenPackageFile (tests, and whatever enters them later).
#pragma once

#include "AfxTypes.h"
#include "BassEntries.h"
#include "EngineHelpers.h"
#include "FontCanvas.h"
#include "SpritePackage.h"
#include "ZflCriticalSection.h"

#include <cstdio>
#include <map>
#include <string>

class CScriptHost;

// Kinds (RsHash of their stored spellings).
constexpr int32_t KIND_IMAGE = RsHash(".imge");
constexpr int32_t KIND_SCRIPT = RsHash(".script");
constexpr int32_t KIND_SOUND = RsHash(".sound");
constexpr int32_t KIND_PALETTE = RsHash(".quad");
constexpr int32_t KIND_UNKNOWN = RsHash(".unkown");
constexpr int32_t KIND_PPS = RsHash(".pps");

enum ResourceFlags : int32_t {
    RESOURCE_IN_PACKAGE = 0x4, // the bytes lie in a package file held open
    RESOURCE_LOADED = 0x10,    // tested by lookups, cleared by release
};

// Manager flags of the sound side.
enum : DWORD {
    MANAGER_SOUND_READY = 0x1, // the audio library is loaded and started
    MANAGER_BASS_1X = 0x2,     // its 1.x entry set is in use (else 2.x)
};

enum { RESOURCE_FAILURE_EXIT_CODE = 1 };

struct ResourceRecord {
    int32_t nKey; // the table key; 0: no resource
    int32_t nCheckA, nCheckB;
    int32_t nFormat; // RsHash of the file's extension
    int32_t nKind;
    int32_t nFlags;
    std::string path; // the file, or the package file (RESOURCE_IN_PACKAGE)
    uint32_t nOffset;
    uint32_t nLength; // 0: the whole file; the first read stores the real length
    // Raw bytes (new[], zero-terminated) for plain kinds, an ImageRecord
    // (new) for images.
    void* pData;
};

class CResourceManager {
public:
    // Built at the first call, destroyed at process exit.
    static CResourceManager& Instance();

    CResourceManager();
    virtual ~CResourceManager();
    CResourceManager(const CResourceManager&) = delete;
    CResourceManager& operator=(const CResourceManager&) = delete;

    // Extension registry: RsHash(extension) -> RsHash(kind); the first kind
    // of an extension stays.
    void RegisterExtension(LPCSTR pszExtension, LPCSTR pszKind);
    size_t ExtensionCount() const { return m_extensions.size(); }
    // The kind hash registered for RsHash of an extension, or 0.
    int32_t KindOfExtension(int32_t nExtensionHash) const;

    // The record of a name, loaded; null when there is none. A registered
    // image, script or palette that does not load ends the process.
    ResourceRecord* LookupResource(LPCSTR pszName);
    int LoadResourceByKind(ResourceRecord* pRecord);
    // length + 1 bytes (new[]) from the offset, the last zero; a length of 0
    // reads the whole file and stores its size. Null when the file does not
    // open (logged) or holds fewer bytes.
    BYTE* ReadResourceBytes(LPCSTR pszPath, int32_t nFlags, uint32_t nOffset, uint32_t* pLength);
    int LoadImageResource(ResourceRecord* pRecord);
    // Decodes package bytes (freeing them) into the image, resolving a
    // shared palette; the decoded size or 0.
    uint32_t LoadPpsImage(BYTE* pBytes, size_t nLength, ImageRecord* pImage);
    // An image file's bytes through the platform's image objects, by its
    // extension (".gif" ".bmp" ".png" ".jpg" ".ico" ".tif" ".tga" ".pcx"
    // ".wbmp" ".wmf"; ".mng" and anything else give 0).
    int DecodeImageFile(const BYTE* pBytes, size_t nLength, LPCSTR pszExtension, ImageRecord* pImage);
    int LoadPaletteResource(ResourceRecord* pRecord);
    int LoadScriptResource(ResourceRecord* pRecord);
    GlobalPalette* FindPalette(LPCSTR pszName);
    static LPCSTR GetFormatExtension(int32_t nFormat);
    void ReleaseResource(int32_t nKey);
    static void DefaultReleaseRecord(ResourceRecord* pRecord);
    void ReleaseAll();
    [[noreturn]] void FailResourceLoad(LPCSTR pszPath);

    // Entering. A resource goes in under each of its three hashes, the check
    // hashes rotating with the key; a key already taken keeps its record.
    void InsertRecord(const ResourceRecord& record);
    void AddResourceRecord(LPCSTR pszName, LPCSTR pszPath, int32_t nKind, int32_t nFormat,
                           int32_t nFlags = 0, uint32_t nOffset = 0, uint32_t nLength = 0);
    // Opens a package file for records with RESOURCE_IN_PACKAGE; false when
    // it does not open.
    bool OpenPackageFile(LPCSTR pszPath);
    size_t RecordCount() const { return m_records.size(); }
    size_t PaletteCount() const { return m_palettes.size(); }
    size_t PackageFileCount() const { return m_packages.size(); }
    int GetReferenceCount() const { return m_nReferenceCount; }
    void SetReferenceCount(int n) { m_nReferenceCount = n; }
    void SetScriptHost(CScriptHost* pHost) { m_pScriptHost = pHost; }
    CFontCanvas& FontCanvas() { return m_canvas; }

    // The sound side (ResourceManagerSound.cpp).
    DWORD GetFlags() const { return m_dwFlags; }
    // Loads bass.dll from the program folder, picks its entry set, starts it:
    // the module, or null (no file, a missing entry, a failed start).
    void* LoadBass();
    void UnloadBass();
    DWORD FindCachedSample(LPCSTR pszPath);
    DWORD LoadSample(LPCSTR pszPath);
    // Plays a sample through the entry set in use, at volume 0-100 (1.x).
    void PlaySample(DWORD dwSample, int nVolume);
    size_t SampleCount() const { return m_samples.size(); }

private:
    struct PathLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    DWORD LoadSampleFromFile(LPCSTR pszPath);
    DWORD LoadSampleFromRecord(LPCSTR pszStem);

    std::map<int32_t, ResourceRecord> m_records;
    std::map<int32_t, int32_t> m_extensions;
    std::map<std::string, FILE*> m_packages;
    std::map<std::string, DWORD, PathLess> m_samples;
    std::map<std::string, GlobalPalette> m_palettes;
    CFontCanvas m_canvas;
    char m_szFolder[ENGINE_PATH_SIZE];
    CScriptHost* m_pScriptHost = nullptr;
    int m_nReferenceCount = 0;
    void* m_hBass = nullptr;
    DWORD m_dwFlags = 0;
    BassEntries1 m_bass1{};
    BassEntries2 m_bass2{};
    CZflCriticalSection m_lookupLock;
    void (*m_pfnRelease)(ResourceRecord*) = DefaultReleaseRecord;
};
