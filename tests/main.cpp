#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "afx/app.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // An exception that a boundary stops would otherwise go unnoticed. Tests that throw on purpose set their own.
    AfxSetExceptionReporter([](const char* what) { ADD_FAILURE() << "stopped at a boundary: " << what; });
    const int result = RUN_ALL_TESTS();

    // Ends as a host does, with the library's threads stopped before its globals go.
    std::fflush(nullptr);
    ExitProcess(result);
}
