#pragma once

#include <windows.h>

#include <exception>

#include "afx/export.h"

// The name and base of a class that says DECLARE_DYNAMIC.
struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
};

// The root of the class library's objects. They have identity and are not copied.
class AFX_API CObject {
public:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject() = default;

    static const CRuntimeClass* GetThisClass();
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* wanted) const;

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(name) (name::GetThisClass())

#define DECLARE_DYNAMIC(name)                   \
public:                                         \
    static const CRuntimeClass* GetThisClass(); \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(name, base)                                     \
    const CRuntimeClass* name::GetThisClass() {                           \
        static const CRuntimeClass thisClass{#name, RUNTIME_CLASS(base)}; \
        return &thisClass;                                                \
    }                                                                     \
    const CRuntimeClass* name::GetRuntimeClass() const {                  \
        return GetThisClass();                                            \
    }

// The system refused a window class, or has no such resource.
class AFX_API CResourceException : public std::exception {
public:
    const char* what() const noexcept override;
};
