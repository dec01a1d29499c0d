#include "foundation/settings.h"

#include "foundation/file_util.h"

KelvoraSettings ReadSettings(const CString& path) {
    constexpr std::pair<const char*, CString KelvoraSettings::*> kKeys[] = {
        {"CipherKey", &KelvoraSettings::cipherKey},
        {"ServiceNamespace", &KelvoraSettings::serviceNamespace},
        {"DefaultEndpoints", &KelvoraSettings::defaultEndpoints},
        {"HelpUrl", &KelvoraSettings::helpUrl},
        {"ResultHelpUrl", &KelvoraSettings::resultHelpUrl},
        {"DetailsUrl", &KelvoraSettings::detailsUrl},
    };
    KelvoraSettings settings;
    for (const auto& [key, member] : kKeys) {
        char value[2048];
        if (GetPrivateProfileStringA("Kelvora", key, "", value, sizeof value, path) > 0)
            settings.*member = value;
    }
    return settings;
}

const KelvoraSettings& GetSettings() {
    static const KelvoraSettings settings = ReadSettings(GetOwnModuleFolder() + "Kelvora.ini");
    return settings;
}
