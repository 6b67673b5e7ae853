/*
 * Converts text between UTF-8 and the UTF-16 of the Windows API, calling the system once for the
 * length and once to fill the string.
 */
#include "toolkit/win32/win32_text.h"

#include "toolkit/win32/win32_api.h"

namespace kirametoro {

std::wstring Widen(std::string_view utf8) {
  // The system call rejects a length of 0, so empty text returns early.
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  int wide_length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), wide_length);
  return wide;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int length = static_cast<int>(utf16.size());
  // Passing the length explicitly keeps a terminating null out of the count: one unit, U+3042,
  // gives 3 bytes.
  int narrow_length =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(narrow_length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, narrow.data(), narrow_length, nullptr,
                      nullptr);
  return narrow;
}

}  // namespace kirametoro
