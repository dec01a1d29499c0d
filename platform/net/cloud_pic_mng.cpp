#include "net/cloud_pic_mng.h"

#include <shlobj.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "afx/app.h"
#include "afx/handle.h"
#include "net/crypto.h"
#include "net/http_get.h"

namespace {

constexpr LONGLONG kMaxPictureBytes = 32 << 20;
constexpr int kMaxThreads = 4;

struct Picture {
    CString path;
    CString md5;
    LONGLONG size;
    std::vector<std::string> addresses;

    bool Is(std::string_view bytes) const {
        return (size <= 0 || size == std::ssize(bytes)) && Md5Hex(bytes).CompareNoCase(md5) == 0;
    }
};

bool IsPlainFileName(const CString& name) {
    const auto has = [&](char character) { return name.Find(character) >= 0; };
    const auto isControl = [](unsigned char byte) { return byte < ' '; };
    if (name.IsEmpty() || name.Find("..") >= 0 || std::ranges::any_of(std::string_view("\\/:\"*?<>|"), has) ||
        std::ranges::any_of(name.View(), isControl))
        return false;
    // A name such as "NUL.png" is a device in every folder.
    char full[MAX_PATH] = "";
    GetFullPathNameA("C:\\" + name, sizeof full, full, nullptr);
    return !std::string_view(full).starts_with("\\\\.\\");
}

CString FolderOrDefault(CString folder) {
    if (!folder.IsEmpty())
        return folder.TrimRight("\\");
    char temp[MAX_PATH + 1] = "";
    return GetTempPathA(sizeof temp, temp) ? CString(temp) + "VarekPics" : CString();
}

bool IsOnDisk(const Picture& picture) {
    const CHandle file(CreateFileA(picture.path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file, &size) || size.QuadPart > kMaxPictureBytes)
        return false;
    std::string bytes(size.QuadPart, '\0');
    DWORD count = 0;
    return ReadFile(file, bytes.data(), bytes.size(), &count, nullptr) && picture.Is(bytes);
}

// Nobody ever sees a part of the file.
bool Store(const CString& path, std::string_view bytes) {
    SHCreateDirectoryExA(nullptr, path.Left(path.ReverseFind('\\')), nullptr);
    const CString part = CString::Formatted("%s.%lu.part", path, GetCurrentThreadId());
    CHandle file(CreateFileA(part, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD count = 0;
    const bool written = file && WriteFile(file, bytes.data(), bytes.size(), &count, nullptr) && count == bytes.size();
    file.Close();
    if (written && MoveFileExA(part, path, MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileA(part);
    return false;
}

bool Fetch(const Picture& picture) {
    // Another download may have ended since the picture was found missing.
    return IsOnDisk(picture) || std::ranges::any_of(picture.addresses, [&](const std::string& address) {
               const std::optional<std::string> bytes = HttpGet(address, kMaxPictureBytes);
               return bytes && picture.Is(*bytes) && Store(picture.path, *bytes);
           });
}

// A copy that is never freed, since nobody knows when a posted message is read.
const char* KeepForever(const CString& path) {
    static std::mutex lock;
    static auto& paths = *new std::set<CString>;
    const std::lock_guard guard(lock);
    return *paths.insert(path).first;
}

}  // namespace

// The pictures that are missing, shared with the threads that fetch them. Those end when nothing is left to do.
class CCloudPicMng::Downloads : public std::enable_shared_from_this<Downloads> {
public:
    void Add(Picture picture, HWND window, int message) {
        const std::lock_guard lock(m_lock);
        const auto [listeners, isNew] = m_listeners.try_emplace(picture.path);
        if (isNew)
            m_queue.push_back(std::move(picture));
        if (window && message != kNoMessage) {
            listeners->second.emplace(window, message);
            // The user is waiting for this one.
            std::ranges::stable_partition(m_queue,
                                          [&](const Picture& queued) { return queued.path == listeners->first; });
        }
        if (!m_queue.empty() && m_threads < kMaxThreads && StartThread())
            ++m_threads;
    }

private:
    struct ThreadStart {
        std::shared_ptr<Downloads> downloads;
        HMODULE module = nullptr;  // keeps the thread's code loaded
    };

    bool StartThread() {
        auto start = std::make_unique<ThreadStart>(shared_from_this());
        if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(RunThread),
                                &start->module))
            return false;
        if (!CHandle(CreateThread(nullptr, 0, RunThread, start.get(), 0, nullptr))) {
            FreeLibrary(start->module);
            return false;
        }
        start.release();
        return true;
    }

    static DWORD WINAPI RunThread(void* argument) {
        std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
        const HMODULE module = start->module;
        AfxCallGuarded([&] { start->downloads->FetchAll(); });
        start.reset();
        FreeLibraryAndExitThread(module, 0);
    }

    void FetchAll() {
        std::unique_lock lock(m_lock);
        while (!m_queue.empty()) {
            const Picture picture = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            bool fetched = false;
            AfxCallGuarded([&] { fetched = Fetch(picture); });
            lock.lock();
            const auto listeners = m_listeners.extract(picture.path);
            if (!fetched)
                continue;
            for (const auto& [window, message] : listeners.mapped())
                PostMessageA(window, message, 0, reinterpret_cast<LPARAM>(KeepForever(picture.path)));
        }
        --m_threads;
    }

    std::mutex m_lock;
    std::deque<Picture> m_queue;
    // By path, for every picture that is queued or being fetched.
    std::map<CString, std::set<std::pair<HWND, int>>> m_listeners;
    int m_threads = 0;
};

CCloudPicMng::CCloudPicMng(bool download, const CString& folder)
    : m_folder(FolderOrDefault(folder)), m_downloads(download ? std::make_shared<Downloads>() : nullptr) {}

CString CCloudPicMng::GetPic(const CString& fileName, const CString& md5, const std::vector<std::string>& addresses,
                             LONGLONG size, int message, HWND window) {
    if (m_folder.IsEmpty() || md5.IsEmpty() || !IsPlainFileName(fileName))
        return {};
    Picture picture{m_folder + "\\" + fileName, md5, size, addresses};
    if (IsOnDisk(picture))
        return picture.path;
    if (m_downloads)
        m_downloads->Add(std::move(picture), window, message);
    return {};
}
