#include "foundation/host_calls.h"

namespace {

std::string ToText(const HostOwned<std::string>& text) {
    return text.Get() ? *text.Get() : std::string();
}

}  // namespace

std::string AskHostText(IKelvoraHost& host, void (IKelvoraHost::*slot)(std::string**)) {
    HostOwned<std::string> text(host);
    (host.*slot)(text.Receive());
    return ToText(text);
}

CheckScope AskCheckScope(IKelvoraHost& host, const std::string& major) {
    HostOwned<CDataArray<std::string>> floors(host);
    HostOwned<CDataArray<NamedStringList>> components(host);
    host.GetCheckScope(&major, floors.Receive(), components.Receive());
    return {ToVector(floors.Get()), ToVector(components.Get())};
}

ProjectFiles AskProjectFiles(IKelvoraHost& host) {
    HostOwned<CDataArray<DllFileInfo>> dllInfos(host);
    HostOwned<CDataArray<std::string>> resultFiles(host);
    host.GetProjectFiles(dllInfos.Receive(), resultFiles.Receive());
    return {ToVector(dllInfos.Get()), ToVector(resultFiles.Get())};
}

CheckProgress AskCheckProgress(IKelvoraHost& host) {
    HostOwned<std::string> floorName(host);
    HostOwned<CDataArray<CategoryProgress>> categories(host);
    int percent = 0;
    const int state = host.GetCheckProgress(&percent, floorName.Receive(), categories.Receive());
    return {state, percent, ToText(floorName), ToVector(categories.Get())};
}

std::optional<ProjectCheckInfo> AskProjectCheckInfo(IKelvoraHost& host) {
    HostOwned<ProjectCheckInfo> info(host);
    host.GetProjectCheckInfo(info.Receive());
    return info.Get() ? std::optional(*info.Get()) : std::nullopt;
}
