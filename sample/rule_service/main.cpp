// usage: RuleService STATE-FOLDER [PORT]
// Prints the lines that VarekNet.ini needs to reach it, and serves until it is ended.

#include <windows.h>

#include <cstdio>

#include "afx/cstring.h"
#include "rule_service/rule_service.h"

int main(int argc, char** argv) try {
    if (argc < 2) {
        std::fputs("usage: RuleService STATE-FOLDER [PORT]\n", stderr);
        return 2;
    }
    CRuleService service(CString(argv[1]).ToWide(), argc > 2 ? std::stoi(argv[2]) : 0);
    service.SetRecording(false);
    std::printf("[VarekNet]\nBaseAddress=%s\nPublicKey=%s\n", service.GetBaseAddress().c_str(),
                service.GetPublicKey().c_str());
    std::fflush(stdout);
    Sleep(INFINITE);
} catch (const std::exception& error) {
    std::fprintf(stderr, "RuleService: %s\n", error.what());
    return 1;
}
