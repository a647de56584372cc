#pragma once

#include <windows.h>

#include <algorithm>
#include <string>

namespace zobrik {

// UTF-8, which the rest of the game's messages and SDL's message box are in, of UTF-16 text.
inline std::string utf8(const wchar_t* text, int size) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(std::max(length, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

// The system's own words for an error code, in UTF-8 (the ANSI code page's version would be
// garbled on a Windows in another language), without the line end it adds.
inline std::string system_error_text(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD size = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string words =
        size > 0 ? utf8(text, static_cast<int>(size)) : "Windows error " + std::to_string(error);
    LocalFree(text);
    while (!words.empty() &&
           (words.back() == '\n' || words.back() == '\r' || words.back() == '.')) {
        words.pop_back();
    }
    return words;
}

}  // namespace zobrik
