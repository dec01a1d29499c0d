#pragma once

#include <windows.h>

// What happens at load and unload, under the loader lock: no thread is started and no file is touched.

bool AttachLibrary(HINSTANCE module);
// When the process is ending, its other threads have been stopped wherever they were, and nothing is tidied.
void DetachLibrary(bool processEnding);
