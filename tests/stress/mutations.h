#pragma once

#include <random>
#include <string>

// Damages a file's bytes as a crash, a careless editor or a broken transfer would: cuts, splices, deep nesting, huge
// numbers, swapped names and encodings, flipped bytes. One to three of them, chosen by the generator.
std::string Mutate(std::string bytes, std::mt19937& random);
