#include "ImageDataObject.h"

CImageDataObject::CImageDataObject()
{
    ZeroMemory(&m_medium, sizeof m_medium);
    ZeroMemory(&m_format, sizeof m_format);
}

CImageDataObject::~CImageDataObject()
{
    if (m_bRelease)
        ::ReleaseStgMedium(&m_medium);
}

HRESULT STDMETHODCALLTYPE CImageDataObject::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
        *ppv = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CImageDataObject::AddRef() { return ++m_nRefs; }

ULONG STDMETHODCALLTYPE CImageDataObject::Release()
{
    const ULONG nLeft = --m_nRefs;
    if (nLeft == 0)
        delete this;
    return nLeft;
}

HRESULT STDMETHODCALLTYPE CImageDataObject::GetData(FORMATETC*, STGMEDIUM* pMedium)
{
    if (pMedium == nullptr)
        return E_POINTER;
    HANDLE hCopy = ::OleDuplicateData(m_medium.hBitmap, CF_BITMAP, 0);
    if (hCopy == nullptr)
        return E_HANDLE;
    pMedium->tymed = TYMED_GDI;
    pMedium->hBitmap = static_cast<HBITMAP>(hCopy);
    pMedium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CImageDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CImageDataObject::QueryGetData(FORMATETC*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CImageDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE CImageDataObject::SetData(FORMATETC* pFormat, STGMEDIUM* pMedium, BOOL fRelease)
{
    if (pFormat == nullptr || pMedium == nullptr)
        return E_POINTER;
    if (m_bRelease)
        ::ReleaseStgMedium(&m_medium);
    m_format = *pFormat;
    m_medium = *pMedium;
    m_bRelease = fRelease;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CImageDataObject::EnumFormatEtc(DWORD, IEnumFORMATETC**) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CImageDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CImageDataObject::DUnadvise(DWORD) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CImageDataObject::EnumDAdvise(IEnumSTATDATA**) { return E_NOTIMPL; }
