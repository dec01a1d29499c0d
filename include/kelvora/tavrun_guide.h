#pragma once

#include <vector>

#include "kelvora/export.h"
#include "kelvora/generic_type.h"

namespace NS_TAVRUN_GUIDE {

// The base of a guide: it knows the service that it works for and the host object that it calls back.
class KELVORA_API CTavrunGuide : public ITipEventHandler {
public:
    // A copy knows the same objects, and owns none of them.
    CTavrunGuide(const CTavrunGuide& other);
    CTavrunGuide& operator=(const CTavrunGuide& other);
    ~CTavrunGuide() override;

    // A notification that guides need not act on.
    virtual bool OnTipNotify() = 0;

    // With `own`, both objects are deleted with this one, once however often they are given.
    void SetService(GenericType* service, GenericType* callback, int own);
    GenericType* GetService() const { return m_service; }
    GenericType* GetCallback() const { return m_callback; }
    // For a service that is being deleted by somebody else.
    void ForgetService(const GenericType* service);

protected:
    CTavrunGuide();

private:
    GenericType* m_service = nullptr;
    GenericType* m_callback = nullptr;
    int m_own = 0;
    std::vector<GenericType*> m_ownedServices;
    std::vector<GenericType*> m_ownedCallbacks;
};

}  // namespace NS_TAVRUN_GUIDE
