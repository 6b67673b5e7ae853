// Text is UTF-8 in the program and UTF-16 at the Windows API; these convert at that boundary.
#pragma once

#include <string>
#include <string_view>

namespace kirametoro {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace kirametoro
