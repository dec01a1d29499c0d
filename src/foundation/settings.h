#pragma once

#include "afx/cstring.h"

// What an installation may set in the section [Kelvora] of Kelvora.ini, beside the library. The keys are the members'
// names with a capital first letter; a missing or empty one keeps the default.
struct KelvoraSettings {
    // Ties result files to the user who made them. After a change, earlier results are no longer listed as anybody's.
    CString cipherKey = "Kv7q2Lm9";
    CString serviceNamespace = "http://webservice.kelvora.example.com/";
    // Separated by spaces; tried only when the network library names no endpoint.
    CString defaultEndpoints =
        "http://127.0.0.1:8080/orvane/webservice/kelvora/QVKelvora "
        "http://127.0.0.1:8080/orvane/webservice/kelvora/QVKelvora201212 "
        "http://127.0.0.1:8080/orvane/webservice/kelvora/QVKelvoraCustom";
    CString helpUrl = "https://www.example.com/kelvora/help";
    CString resultHelpUrl = "https://www.example.com/kelvora/help/results";
    CString detailsUrl = "https://www.example.com/kelvora";
};

KelvoraSettings ReadSettings(const CString& path);

// Read on first use, from any thread.
const KelvoraSettings& GetSettings();
