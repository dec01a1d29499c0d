#pragma once

#include <filesystem>

// The folder with project.xml, rules.xml and pictures/, beside the platform's libraries.
std::filesystem::path GetSampleDataFolder();
