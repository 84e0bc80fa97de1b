// CImageDataObject: an IDataObject that offers one bitmap, the source of
// the OLE static pictures the chat display inserts. It owns the medium it
// is given when SetData's release flag is set and frees it with itself.
#pragma once

#include "AfxTypes.h"

#include <ole2.h>

class CImageDataObject final : public IDataObject {
public:
    CImageDataObject();
    CImageDataObject(const CImageDataObject&) = delete;
    CImageDataObject& operator=(const CImageDataObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDataObject: GetData copies the bitmap, SetData keeps format and medium.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* pFormat, STGMEDIUM* pMedium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pFormat) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* pIn, FORMATETC* pOut) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* pFormat, STGMEDIUM* pMedium, BOOL fRelease) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* pFormat, DWORD advf, IAdviseSink* pSink,
                                      DWORD* pdwConnection) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD dwConnection) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** ppEnum) override;

private:
    ~CImageDataObject();

    ULONG m_nRefs = 0;
    BOOL m_bRelease = FALSE;
    STGMEDIUM m_medium;
    FORMATETC m_format;
};
