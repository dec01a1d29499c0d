#include "foundation/rule_pic_manager.h"

#include <cstdlib>

#include "foundation/file_util.h"
#include "foundation/text_util.h"

CString GetRulePicFolder(const CString& installationFolder) {
    constexpr std::pair<int, const char*> kFolderOfProduct[] = {
        {2, "OstrePic\\Kelvora"},
        {3, "sysdata\\KelvoraPics"},
        {5, "sysdata\\KelvoraPics"},
    };
    char productId[50];
    GetPrivateProfileStringA("PRODUCT OPTION", "PRODUCT ID", "", productId, sizeof productId,
                             installationFolder + "live.conf");
    for (const auto& [product, folder] : kFolderOfProduct) {
        if (product == std::atoi(productId))
            return installationFolder + folder;
    }
    return {};
}

CRulePicManager* CRulePicManager::GetInstance() {
    static CRulePicManager manager(GetRulePicFolder(GetModuleFolder()));
    return &manager;
}

CString CRulePicManager::GetPic(const CString& fileName, const CString& md5, const std::vector<CString>& addresses,
                                LONGLONG size, HWND window, int message) {
    std::vector<std::string> texts;
    for (const CString& address : addresses)
        texts.push_back(address.ToStd());
    return texts.empty() ? CString() : m_pictures.GetPic(fileName, md5, texts, size, message, window);
}

CString CRulePicManager::GetPicByUrlText(const CString& fileName, const CString& md5, const std::string& addresses,
                                         LONGLONG size, HWND window, int message) {
    std::vector<CString> pieces;
    SplitString(addresses, kPictureUrlSeparator, pieces);
    return GetPic(fileName, md5, pieces, size, window, message);
}

CString CRulePicManager::GetRulePic(const RuleRecord& rule, HWND window, int message) {
    return GetPicByUrlText(rule.picMD5 + "." + rule.picType, rule.picMD5, rule.url, rule.picSize, window, message);
}
