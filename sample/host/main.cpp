// usage: SampleHost [PROJECT-FOLDER]
// A folder that does not exist yet gets a copy of the sample project.

#include <windows.h>

#include <cstdlib>

#include "host/sample_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) try {
    // Slow enough to watch the progress, and to try pausing.
    constexpr int kStepDelayMs = 40;

    const std::filesystem::path folder =
        std::filesystem::absolute(__argc > 1 ? CString(__argv[1]).ToWide() : L"sample_project");
    if (!std::filesystem::exists(folder))
        CSampleHost::CopySampleProject(folder);
    CSampleApp app(folder);
    app.GetHost().SetOptions({.stepDelayMs = kStepDelayMs});
    return app.Run();
} catch (const std::exception& error) {
    MessageBoxA(nullptr, error.what(), "SampleHost", MB_ICONERROR);
    return 1;
}
