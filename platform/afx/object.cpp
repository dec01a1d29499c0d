#include "afx/object.h"

const CRuntimeClass* CObject::GetThisClass() {
    static const CRuntimeClass thisClass{"CObject", nullptr};
    return &thisClass;
}

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return GetThisClass();
}

BOOL CObject::IsKindOf(const CRuntimeClass* wanted) const {
    for (const CRuntimeClass* type = GetRuntimeClass(); type; type = type->m_pBaseClass) {
        if (type == wanted)
            return TRUE;
    }
    return FALSE;
}

const char* CResourceException::what() const noexcept {
    return "a required resource is unavailable";
}
