#pragma once

#include <string>
#include <vector>

#include "afx/cstring.h"

// The caption of every message box.
inline constexpr char kCompanyName[] = "Varekio";

// Appends the pieces between the separators; an empty last piece is left out.
void SplitString(const CString& text, const CString& separator, std::vector<CString>& pieces);

// Between the system's code page and UTF-8, in place. What the target cannot hold becomes its default character.
void AnsiToUtf8(std::string& text);
void AnsiToUtf8(CString& text);
void Utf8ToAnsi(std::string& text);
void Utf8ToAnsi(CString& text);
