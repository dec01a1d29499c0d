/*
 * Supplies a sample result document and the helpers that put such documents on disk. ResultXml
 * wraps content in a root element with a version, WriteUtf8 converts ANSI text and stores it, and
 * ReadUtf8 reverses that so tests can compare with their own literals.
 */
#pragma once

#include <string>

#include "afx/handle.h"
#include "foundation/text_util.h"
#include "support/files.h"

// The content of a small result file, with the errors e1 to e4.
inline constexpr char kSampleResult[] = R"(
<Overview ErrorCount="4" IgnoredCount="0">
  <Category Name="构造" State="ERROR" ErrorCount="3"/>
  <Category Name="配筋" State="ERROR" ErrorCount="1"/>
</Overview>
<ErrorItems RuleKey="r1" BigCategory="构造" SubCategory="截面" According="规范甲" BatchFixTag="1"
            ErrLevel="ERR_REMIND" URLType="PICTURE" URL="p" PicMD5="m" PicSize="12" PicType="png">
  <Floor Name="首层" BatchFixTag="1"><BigComponent Name="梁"><SubComponent Name="框架梁">
    <Component Name="KL1" BatchFixTag="true">
      <e1 Position="轴1" ErrorName="过小" FixPlan="定位/修复" Type="t" Argument="参数" According="规范乙"/>
      <!-- a comment --> stray text
      <e2 ErrorName="过大" FixPlan="批量修复"/>
    </Component>
  </SubComponent></BigComponent></Floor>
  <Floor Name="二层"><BigComponent Name="梁"><SubComponent Name="位置"><Component Name="KL2">
    <e3/>
  </Component></SubComponent></BigComponent></Floor>
</ErrorItems>
<ErrorItems RuleKey="r2" BigCategory="配筋" SubCategory="截面" URLType="picture" PicMD5="m">
  <Floor Name="首层"><BigComponent Name="柱"><SubComponent Name="框架柱"><Component Name="KZ1">
    <e4 ErrorName="不足"/>
  </Component></SubComponent></BigComponent></Floor>
</ErrorItems>)";

// Takes the text by value because the conversion works in place; the caller's string keeps its
// ANSI bytes.
inline void WriteUtf8(const CString& path, std::string text) {
    AnsiToUtf8(text);
    WriteBytes(path, text);
}

inline std::string ReadUtf8(const CString& path) {
    std::string text = ReadBytes(path);
    Utf8ToAnsi(text);
    return text;
}

// The version goes in unescaped and untrimmed, so "3.0 " reaches the file with its space.
inline std::string ResultXml(const std::string& version, const std::string& content = kSampleResult) {
    return "<CheckResult Version=\"" + version + "\">" + content + "</CheckResult>";
}

// Nobody else can open or replace the file while the handle lives.
inline CHandle LockAgainstOthers(const CString& path) {
    // OPEN_EXISTING makes the call fail for a missing file or an empty path instead of creating
    // something.
    return CHandle(CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
}
