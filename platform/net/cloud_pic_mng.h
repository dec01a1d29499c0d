#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "afx/cstring.h"
#include "net/export.h"

// A folder of pictures that are downloaded in the background when first asked for. Any thread may ask.
class NET_API CCloudPicMng {
public:
    static constexpr int kNoMessage = -1;

    // Without `download` it only answers what the folder holds. An empty folder stands for one among the user's
    // temporary files. Downloads that are under way outlive the object.
    CCloudPicMng(bool download, const CString& folder);

    // The picture's path if the folder holds it with that MD5 and size (0 for any). Otherwise empty, and the addresses
    // are tried in order. Once one has given the picture, `message` is posted to `window` with lParam a const char*,
    // the path, which stays valid until the process ends.
    //
    // A name that is not a plain file name gives an empty path and no download.
    CString GetPic(const CString& fileName, const CString& md5, const std::vector<std::string>& addresses,
                   LONGLONG size, int message, HWND window);

private:
    class Downloads;

    const CString m_folder;
    const std::shared_ptr<Downloads> m_downloads;
};
