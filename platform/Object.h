// CObject and CRuntimeClass: run-time class information for the classes the
// framework creates by name (documents, frames, views, panes, threads) and
// for IsKindOf tests.
#pragma once

#include "AfxTypes.h"

class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    CObject* (*m_pfnCreateObject)(); // null unless DECLARE_DYNCREATE
    CRuntimeClass* m_pBaseClass;

    // A new object of the class, or null when the class is not creatable
    // or the constructor throws.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    // The creatable class registered under this name, or null.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);

    CRuntimeClass* m_pNextClass; // registry link, set by AFX_CLASSINIT
};

// Links a class into the by-name registry during static initialisation.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                                            \
public:                                                                                        \
    static CRuntimeClass class##class_name;                                                    \
    static CRuntimeClass* GetThisClass() { return &class##class_name; }                        \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                          \
    DECLARE_DYNAMIC(class_name)                                                                \
    static CObject* CreateObject();

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew)                       \
    CRuntimeClass class_name::class##class_name = {#class_name,                                \
                                                   static_cast<int>(sizeof(class_name)),       \
                                                   pfnNew, &base_class_name::class##base_class_name, \
                                                   nullptr};                                   \
    static AFX_CLASSINIT _init_##class_name(&class_name::class##class_name);                   \
    CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                         \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                       \
    CObject* class_name::CreateObject() { return new class_name; }                             \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, &class_name::CreateObject)

class CObject {
public:
    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass() { return &classCObject; }
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};
