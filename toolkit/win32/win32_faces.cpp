#include "toolkit/win32/win32_faces.h"

#include "toolkit/win32/win32_api.h"

#include <array>
#include <vector>

namespace kirametoro {

namespace {

enum class Pitch { Fixed, Proportional };

struct StandIns {
  const wchar_t* face;
  Pitch pitch;
  // Installed faces to take instead, best first: the same design under its English name, then
  // the system's own Japanese faces of that pitch.
  std::array<const wchar_t*, 6> instead;
};

// The two Japanese gothic faces the forms ask for.
const std::array<StandIns, 2> kKnownFaces{{
    {L"ＭＳ ゴシック", Pitch::Fixed, {L"MS Gothic", L"BIZ UDゴシック", L"BIZ UDGothic"}},
    {L"ＭＳ Ｐゴシック",
     Pitch::Proportional,
     {L"MS PGothic", L"Meiryo UI", L"Yu Gothic UI", L"MS UI Gothic", L"メイリオ", L"Meiryo"}},
}};

struct Found {
  std::wstring face;
  bool fixed_pitch = false;
};

int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD /*type*/,
                     LPARAM list) {
  if (font->lfFaceName[0] == L'@') return 1;
  // The bit set means a variable pitch.
  bool fixed = (metrics->tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;
  reinterpret_cast<std::vector<Found>*>(list)->push_back({font->lfFaceName, fixed});
  return 1;
}

// The installed faces with Japanese glyphs; only the one named when a name is given. Vertical
// variants ("@" and a name) are left out.
std::vector<Found> JapaneseFaces(const std::wstring& name) {
  LOGFONTW wanted{};
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  lstrcpynW(wanted.lfFaceName, name.c_str(), LF_FACESIZE);
  std::vector<Found> found;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &wanted, &AddFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

bool Installed(const std::wstring& face) { return !JapaneseFaces(face).empty(); }

}  // namespace

std::wstring InstalledFace(const std::wstring& wanted) {
  if (wanted.empty() || Installed(wanted)) return wanted;
  const StandIns* known = nullptr;
  for (const StandIns& faces : kKnownFaces) {
    if (wanted == faces.face) known = &faces;
  }
  if (known != nullptr) {
    for (const wchar_t* face : known->instead) {
      if (face != nullptr && Installed(face)) return face;
    }
  }
  std::vector<Found> all = JapaneseFaces(L"");
  if (all.empty()) return wanted;
  if (known != nullptr) {
    for (const Found& face : all) {
      if (face.fixed_pitch == (known->pitch == Pitch::Fixed)) return face.face;
    }
  }
  return all.front().face;
}

}  // namespace kirametoro
