#include "web_client/commands/wire.h"

#include "foundation/text_util.h"

std::string FromWire(const char* text) {
    std::string converted = AsIs(text);
    Utf8ToAnsi(converted);
    return converted;
}

std::vector<CString> ReadAddresses(const ns1__kelvoraRulePictureFileInfo& picture) {
    return ReadList(picture.__sizedownloadURLList, picture.downloadURLList,
                    [](const char& first) { return CString(&first); });
}

TextPair ReadComponent(const ns1__kelvoraComponentInfo& component) {
    return {FromWire(component.bigTypeName), FromWire(component.subTypeName)};
}

KelvoraBigCategoryInfo ReadBigCategory(const ns1__zkBigCatogery& category) {
    return {ValueOr(category.bigCategoryId, kNoId), FromWire(category.bigCategoryName), FromWire(category.description)};
}

void FileNamesToUtf8(std::vector<DllFileInfo>& modules) {
    for (DllFileInfo& module : modules)
        AnsiToUtf8(module.fileName);
}
