/*
 * Measures reading and changing a large result file, which each figure writes into a temporary
 * folder first. Reading with CCheckResultModel is set against pugixml and MSXML, which walk the
 * same file and convert the same attributes, and against itself on a file a tenth the size.
 * Further figures take the memory per error, and the time to mark every tenth error as fixed
 * against that of a plain save. Every trial checks what it read or saved, mostly after the clock
 * has stopped.
 */
#include <windows.h>

#include <msxml.h>
#include <ole2.h>
#include <pugixml.hpp>
#include <wrl/client.h>

#include <algorithm>

#include "bench/bench.h"
#include "models/results/result_model.h"
#include "support/files.h"
#include "support/large_result_file.h"

namespace {

using Microsoft::WRL::ComPtr;

constexpr int kErrors = 100'000;
// Between a rule's element and an error lie four groups.
constexpr int kErrorDepth = 5;
// This list and the next must have the same length, because the walk over either is checked
// against the length of this one.
constexpr const char* kAttributes[] = {"Position", "ErrorName", "FixPlan", "Type", "Argument"};
constexpr const wchar_t* kWideAttributes[] = {L"Position", L"ErrorName", L"FixPlan", L"Type", L"Argument"};

// The folder comes before the path, which is built from it; both are ready when the constructor's
// body writes the file.
struct ResultFile {
    explicit ResultFile(int count = kErrors, ErrorSpread spread = ErrorSpread::Realistic) : errorCount(count) {
        WriteLargeResultFile(path, count, spread);
    }

    const TempFolder folder;
    const CString path = folder / "result.xml";
    const int errorCount;
};

// Makes a new model each time, so that every trial reads the file again. Making it, checking the
// items and freeing both stay outside the clock.
double Read(const ResultFile& file) {
    CCheckResultModel model(file.path);
    CheckResultItemMap items;
    const double seconds = Seconds([&] { Require(model.Load() && model.GetAllErrorItems(items), "the file loads"); });
    Require(std::ssize(items) == file.errorCount && items[LargeResultGuid(7)].position == "轴7", "all errors are read");
    return seconds;
}

constexpr int kMaxText = 256;

// Copies the text into a string, so that the libraries' walks also pay for the code page
// conversion and an allocation where one is needed. An empty text has length 0, converts to
// nothing and is not counted.
bool ConvertsToText(const wchar_t* wide, int length) {
    char ansi[kMaxText];
    return !std::string(ansi, WideCharToMultiByte(CP_ACP, 0, wide, length, ansi, kMaxText, nullptr, nullptr)).empty();
}

// Both walks answer the number of attributes that they converted.
int Walk(pugi::xml_node node, int depth) {
    int converted = 0;
    if (depth > 0) {
        for (const pugi::xml_node child : node.children())
            converted += Walk(child, depth - 1);
        return converted;
    }
    for (const char* name : kAttributes) {
        wchar_t wide[kMaxText];
        // With -1 the length includes the terminating zero, hence the length - 1 below. A missing
        // attribute reads as an empty string and so is not counted.
        const int length = MultiByteToWideChar(CP_UTF8, 0, node.attribute(name).value(), -1, wide, kMaxText);
        converted += ConvertsToText(wide, length - 1);
    }
    return converted;
}

using Bstr = std::unique_ptr<OLECHAR, decltype(&SysFreeString)>;

int Walk(IXMLDOMNode* node, int depth, const std::vector<Bstr>& names) {
    int converted = 0;
    if (depth > 0) {
        ComPtr<IXMLDOMNode> child;
        for (node->get_firstChild(&child); child;) {
            converted += Walk(child.Get(), depth - 1, names);
            // The sibling needs a pointer of its own: taking the address of child would release
            // the very node that is being asked.
            ComPtr<IXMLDOMNode> next;
            child->get_nextSibling(&next);
            child = next;
        }
        return converted;
    }
    ComPtr<IXMLDOMElement> element;
    Require(SUCCEEDED(node->QueryInterface(IID_IXMLDOMElement, &element)), "an error is an element");
    for (const Bstr& name : names) {
        VARIANT value = {};
        if (element->getAttribute(name.get(), &value) == S_OK)
            converted += ConvertsToText(value.bstrVal, SysStringLen(value.bstrVal));
        // Frees the string that getAttribute handed over; without it each trial would leak half a
        // million of them.
        VariantClear(&value);
    }
    return converted;
}

double ReadWithPugixml(const ResultFile& file) {
    pugi::xml_document document;
    return Seconds([&] {
        Require(document.load_file(file.path.GetString()), "pugixml loads the file");
        // 100,000 errors with five attributes each must give 500,000 conversions. A walk that
        // stopped at the wrong depth would fail here instead of passing as a fast one.
        Require(Walk(document.document_element(), kErrorDepth + 1) == kErrors * std::ssize(kAttributes),
                "it walks all");
    });
}

// The caller must have initialized COM. The pointers made here are released by the time the
// function returns, and so before the caller's CoUninitialize.
double ReadWithMsxml(const ResultFile& file) {
    CLSID type;
    ComPtr<IXMLDOMDocument> document;
    Require(SUCCEEDED(CLSIDFromProgID(L"Msxml2.DOMDocument.6.0", &type)) &&
                SUCCEEDED(CoCreateInstance(type, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument, &document)),
            "MSXML is there");
    // Makes load return only when the document is parsed; otherwise the walk could start too
    // early.
    document->put_async(VARIANT_FALSE);
    std::vector<Bstr> names;
    for (const wchar_t* name : kWideAttributes)
        names.emplace_back(SysAllocString(name), SysFreeString);
    const Bstr path(SysAllocString(file.path.ToWide().c_str()), SysFreeString);
    VARIANT source = {};
    source.vt = VT_BSTR;
    // Only lent: path still owns the string and frees it, so source must not be cleared.
    source.bstrVal = path.get();
    return Seconds([&] {
        VARIANT_BOOL loaded = VARIANT_FALSE;
        ComPtr<IXMLDOMElement> root;
        // Compares with S_OK rather than using SUCCEEDED, because a failed load may answer
        // S_FALSE, which counts as success there.
        Require(document->load(source, &loaded) == S_OK && document->get_documentElement(&root) == S_OK,
                "MSXML loads the file");
        Require(Walk(root.Get(), kErrorDepth + 1, names) == kErrors * std::ssize(kAttributes), "it walks all");
    });
}

double Growth(ErrorSpread spread) {
    const ResultFile large(kErrors, spread);
    const ResultFile small(kErrors / 10, spread);
    return MedianRatio([&] { return Read(large); }, [&] { return Read(small); });
}

// Times `change` on a freshly read copy of the file, and checks how many fixed errors the saved one lists.
double TimeChange(const ResultFile& file, size_t fixedCount, const std::function<bool(CCheckResultModel&)>& change) {
    const CString copy = file.folder / "copy.xml";
    // FALSE lets the copy replace that of the trial before, so each trial starts without earlier
    // marks.
    CopyFileA(file.path, copy, FALSE);
    CCheckResultModel model(copy);
    CheckResultItemMap items;
    Require(model.Load() && model.GetAllErrorItems(items), "the file loads");
    const double seconds = Seconds([&] { Require(change(model), "the file is saved"); });
    std::set<CString> fixed;
    // Loads again, so that the marks are counted from what was saved and not from what the model
    // held in memory.
    Require(model.Load() && model.GetFixedItems(fixed) && fixed.size() == fixedCount, "the marks are in the file");
    return seconds;
}

const Figure readVsParse("results.read_vs_parse", 4, [] {
    const ResultFile file;
    return MedianRatio([&] { return Read(file); }, [&] { return ReadWithPugixml(file); });
});

// A target below 1: the model must read the file in at most a fifth of the time that MSXML takes.
// Seven pairs do here, still an odd count.
const Figure readVsMsxml("results.read_vs_msxml", 0.2, [] {
    const ResultFile file;
    CoInitialize(nullptr);
    const double ratio = MedianRatio([&] { return Read(file); }, [&] { return ReadWithMsxml(file); }, 7);
    CoUninitialize();
    return ratio;
});

// Ten times the errors may take 15 times as long, whether they are spread realistically or all lie
// in one component.
const Figure readGrowth("results.read_growth", 15,
                        [] { return std::max(Growth(ErrorSpread::Realistic), Growth(ErrorSpread::OneComponent)); });

// 2000 bytes an error allow a peak of 200 million bytes for the whole file.
const Figure bytesPerError("results.bytes_per_error", 2000, [] {
    const ResultFile file;
    return PeakMemoryOf([&] { Read(file); }) / kErrors;
});

const Figure markVsSave("results.mark_vs_save", 2, [] {
    const ResultFile file;
    std::set<CString> guids;
    // Every tenth error, 10,000 in all. A trial that marks must find as many in the saved file,
    // and one that only saves must find none.
    for (int index = 0; index < kErrors; index += 10)
        guids.insert(LargeResultGuid(index));
    const auto mark = [&](CCheckResultModel& model) { return model.SetItemsFixed(guids, TRUE); };
    return MedianRatio([&] { return TimeChange(file, guids.size(), mark); },
                       [&] { return TimeChange(file, 0, &CCheckResultModel::Save); });
});

}  // namespace
