#pragma once

#include <functional>
#include <utility>

#include "side_windows/trust_list/dlg_trust_list.h"

// Tells an opener whose own handler is not an ITrustListCloseNotify that its trust-list window has gone, and whether
// the window changed the trusted errors. A member of the opener; the window calls it on the library's UI thread.
class CTrustListCloseAdapter final : public ITrustListCloseNotify {
public:
    using Handler = std::function<void(bool listChanged)>;

    explicit CTrustListCloseAdapter(Handler handler) : m_handler(std::move(handler)) {}

    // The window about to be opened with this notify; it is still there while it calls.
    void Watch(const CDlgTrustList* window) { m_window = window; }

    void OnTrustListClosed() override {
        const bool listChanged = m_window && m_window->IsListChanged();
        m_window = nullptr;
        m_handler(listChanged);
    }

private:
    Handler m_handler;
    const CDlgTrustList* m_window = nullptr;
};
