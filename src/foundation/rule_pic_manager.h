#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "afx/cstring.h"
#include "kelvora/records.h"
#include "net/cloud_pic_mng.h"

// Where the product that live.conf names keeps rule pictures; empty for a product that has no such folder.
CString GetRulePicFolder(const CString& installationFolder);

// The pictures that explain rules, for any thread.
//
// Each call answers the picture's local path, or nothing while it is not there. It is then fetched in the background
// and `window` gets `message`, as CCloudPicMng::GetPic describes.
class CRulePicManager {
public:
    static constexpr int kNoMessage = CCloudPicMng::kNoMessage;

    explicit CRulePicManager(const CString& folder) : m_pictures(true, folder) {}

    // The installation's, whose folder is fixed at the first use.
    static CRulePicManager* GetInstance();

    CString GetPic(const CString& fileName, const CString& md5, const std::vector<CString>& addresses, LONGLONG size,
                   HWND window = nullptr, int message = kNoMessage);
    // The addresses are joined by kPictureUrlSeparator.
    CString GetPicByUrlText(const CString& fileName, const CString& md5, const std::string& addresses, LONGLONG size,
                            HWND window = nullptr, int message = kNoMessage);
    CString GetRulePic(const RuleRecord& rule, HWND window = nullptr, int message = kNoMessage);

private:
    CCloudPicMng m_pictures;
};
