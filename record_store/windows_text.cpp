/*
 * Turns UTF-8 paths into wide strings for Windows file calls, and system error codes into UTF-8
 * text. A path is converted first and then made full, because its full length decides which form
 * is returned.
 */
#include "windows_text.h"

#include "long_paths.h"

#include <windows.h>

#include <string_view>

namespace mordwick {

std::wstring fullPathOf(const std::wstring& path)
{
    // Without a buffer the call returns the size needed, closing null included, or 0 when it
    // fails.
    std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
    if (full.empty())
        return {};
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // On success length leaves out the null and so is below the size. A failure (0), or a path
    // that has outgrown the buffer since the first call, leaves the result empty.
    full.resize(length < full.size() ? length : 0);
    return full;
}

std::wstring widePath(const std::string& path)
{
    if (path.empty())
        return {};
    const int size = static_cast<int>(path.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (length == 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), length);
    // The extended form takes a path as it is, so it is given the full path that Windows would
    // have made of the plain one.
    const std::wstring full = fullPathOf(wide);
    // The full path is what is measured, so a short relative path in a deep folder can need the
    // extended form too. If no full path could be had, the plain one is returned.
    return full.size() > longestPlainPath ? extendedLengthPath(full) : wide;
}

std::string systemMessage(unsigned long code)
{
    wchar_t* text = nullptr;
    // No arguments are passed, so placeholders such as %1 in the system's text must be left as
    // they are.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0)
        return "system error " + std::to_string(code);
    std::wstring_view words(text, length);
    while (!words.empty() && std::wstring_view(L". \r\n").find(words.back()) != std::wstring_view::npos)
        words.remove_suffix(1);
    const int size = static_cast<int>(words.size());
    std::string message(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, words.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, words.data(), size, message.data(), static_cast<int>(message.size()), nullptr, nullptr);
    // words points into this buffer, so it is freed only after the conversion.
    LocalFree(text);
    return message;
}

}
