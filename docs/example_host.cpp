// The least that a host does: load the library under its own name, make the service over a host object, use it, and end
// it by deleting it before the library goes. This host's project is empty; a real one answers from its model, and
// starts checks from its main window (see sample/host).

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "kelvora/service.h"

namespace {

// Whatever the host hands out through a pointer to a pointer stays its own until the library gives it back.
template <class T>
void Free(T** object) {
    if (object)
        delete std::exchange(*object, nullptr);
}

template <class T>
void HandOut(T** out, T value = {}) {
    if (out)
        *out = new T(std::move(value));
}

class EmptyProjectHost : public IKelvoraHost {
public:
    void StartCheck(const CDataArray<std::string>*, const CDataArray<NamedStringList>*, bool*) override {}
    void StopCheck(bool*) override {}
    void QuitCheck() override {}
    int GetCheckProgress(int* percent, std::string** floorName, CDataArray<CategoryProgress>** categories) override {
        if (percent)
            *percent = 0;
        HandOut(floorName);
        HandOut(categories);
        return kHostCheckIdle;
    }
    void GetCheckCounts(int* subCategories, int* checkedItems) override { *subCategories = *checkedItems = 0; }
    bool DoErrorAction(const std::string*, const CDataArray<ErrorLocatorItem>*, CDataArray<std::string>**) override {
        return false;
    }
    void GetResultFilePath(std::string** path) override { HandOut(path); }
    void GetCheckScope(const std::string*, CDataArray<std::string>** floors,
                       CDataArray<NamedStringList>** components) override {
        HandOut(floors);
        HandOut(components);
    }
    bool CompareSortText(int, const std::string* a, const std::string* b) override { return *a < *b; }
    void GetCurrentFloor(std::string** floorName) override { HandOut(floorName); }
    void WaitCheckingThreadStop() override {}
    void GetProjectKey(std::string** major) override { HandOut(major, std::string("土建")); }
    void GetProjectFiles(CDataArray<DllFileInfo>** dllInfos, CDataArray<std::string>** resultFiles) override {
        HandOut(dllInfos);
        HandOut(resultFiles);
    }
    // The trust list lies in the project's folder; without one nothing is trusted.
    void GetProjectFolder(std::string** folder) override { HandOut(folder); }
    void GetProjectCheckInfo(ProjectCheckInfo** info) override { HandOut(info); }
    void SetCurrentTemplate(const int*, const int*) override {}
    int RunGuideCheck(const std::string*, const CDataArray<KelvoraRuleData>*, int, GuideCheckResult**) override {
        return 0;
    }

    void ReleaseGuideCheckResult(GuideCheckResult** result) override { Free(result); }
    void ReleaseProjectCheckInfo(ProjectCheckInfo** info) override { Free(info); }
    void ReleaseDllFileInfos(CDataArray<DllFileInfo>** list) override { Free(list); }
    void ReleaseCategoryProgress(CDataArray<CategoryProgress>** list) override { Free(list); }
    void ReleaseNamedStringLists(CDataArray<NamedStringList>** list) override { Free(list); }
    void ReleaseStringList(CDataArray<std::string>** list) override { Free(list); }
    void ReleaseString(std::string** text) override { Free(text); }
};

}  // namespace

int main() {
    const std::unique_ptr<std::remove_pointer_t<HMODULE>, decltype(&FreeLibrary)> library(
        LoadLibraryA(kKelvoraLibraryName), FreeLibrary);
    // Through void*, since a FARPROC takes no arguments.
    const auto create = reinterpret_cast<decltype(&CreateKelvoraService)>(
        reinterpret_cast<void*>(GetProcAddress(library.get(), "CreateKelvoraService")));
    if (!create)
        return std::printf("%s is not there\n", kKelvoraLibraryName), 1;

    EmptyProjectHost host;
    // Deleted before the library is freed.
    const std::unique_ptr<IKelvoraService> service(create(&host));
    const std::string bigCategory = "属性合理性", rule = "梁截面宽度不合理", error = "{0}";
    const bool trusted =
        service->QueryRuleTrust(&bigCategory, &rule) == kRuleTrusted || service->IsErrorTrusted(&error);
    std::printf("trusted: %s\n", trusted ? "yes" : "no");
    return 0;
}
