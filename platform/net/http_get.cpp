#include "net/http_get.h"

#include <windows.h>

#include <winhttp.h>

#include <memory>

namespace {

constexpr int kTimeoutMs = 15'000;

using InternetHandle = std::unique_ptr<void, decltype([](HINTERNET handle) { WinHttpCloseHandle(handle); })>;

bool SendAndExpectOk(HINTERNET request) {
    DWORD status = 0;
    DWORD size = sizeof status;
    return WinHttpSendRequest(request, nullptr, 0, nullptr, 0, 0, 0) && WinHttpReceiveResponse(request, nullptr) &&
           WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, nullptr, &status, &size,
                               nullptr) &&
           status == HTTP_STATUS_OK;
}

std::optional<std::string> ReadBody(HINTERNET request, size_t maxBytes) {
    std::string body;
    char buffer[16 * 1024];
    for (DWORD count = 0; body.size() <= maxBytes && WinHttpReadData(request, buffer, sizeof buffer, &count);) {
        if (count == 0)
            return body;
        body.append(buffer, count);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> HttpGet(const CString& address, size_t maxBytes) {
    const std::wstring url = address.ToWide();
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof parts;
    // Asks for pointers into the address; the path runs on to its end, query included.
    parts.dwHostNameLength = parts.dwUrlPathLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url.c_str(), 0, 0, &parts))
        return std::nullopt;

    const InternetHandle session(WinHttpOpen(L"VarekNet", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0));
    if (!session || !WinHttpSetTimeouts(session.get(), kTimeoutMs, kTimeoutMs, kTimeoutMs, kTimeoutMs))
        return std::nullopt;
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    const InternetHandle connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
    if (!connection)
        return std::nullopt;
    const InternetHandle request(WinHttpOpenRequest(connection.get(), L"GET", parts.lpszUrlPath, nullptr, nullptr,
                                                    nullptr,
                                                    parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
    return request && SendAndExpectOk(request.get()) ? ReadBody(request.get(), maxBytes) : std::nullopt;
}
