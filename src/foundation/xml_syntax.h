#pragma once

#include <string_view>

// The rules of XML 1.0 that our parser leaves to its caller. All texts are UTF-8.

bool IsXmlName(std::string_view name);

// Sound UTF-8, and only characters that a document may hold.
bool IsXmlText(std::string_view text);

// Every reference names a predefined entity or an allowed character, no attribute value holds '<', and there is no
// document type declaration.
bool HasSoundMarkup(std::string_view document);
