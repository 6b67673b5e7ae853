#include "toolkit/qt/qt_look.h"

#include <utility>

#include "toolkit/faces.h"

namespace kirametoro {

namespace {

// Windows' own defaults for the system colours the program uses.
constexpr std::pair<TColor, QRgb> kSystemColors[] = {
    {clWindowFrame, 0x646464}, {clBtnFace, 0xF0F0F0},      {clBtnShadow, 0xA0A0A0},
    {clGrayText, 0x6D6D6D},    {clBtnHighlight, 0xFFFFFF}, {cl3DDkShadow, 0x696969},
    {cl3DLight, 0xE3E3E3},
};

}  // namespace

QColor ToQColor(TColor color) {
  if (!IsSystemColor(color)) return QColor::fromRgb(static_cast<QRgb>(color & 0xFFFFFF));
  for (const auto& [system, rgb] : kSystemColors) {
    if (system == color) return QColor::fromRgb(rgb);
  }
  return Qt::black;  // clWindowText and anything unknown
}

QString ColorName(TColor color) { return ToQColor(color).name(QColor::HexRgb); }

void InstallFontSubstitutions() {
  for (const TFaceStandIn& face : kFaceStandIns) {
    QFont::insertSubstitution(QString::fromUtf8(face.face), QString::fromUtf8(face.stand_in));
  }
}

QFont ToQFont(const TFont& font) {
  QFont result;
  // Qt is handed the face that stands in, not the name it stands in for: a family Qt does not
  // know sends it through fontconfig's sort of every installed font for fallbacks, some ten
  // million instructions at the first text in each such face.
  if (!font.name.empty()) result.setFamily(QFont::substitute(QString::fromStdString(font.name)));
  // The size is the character height, which is Qt's pixel size (the em height).
  result.setPixelSize(font.size > 0 ? font.size : 1);
  result.setBold(font.bold);
  return result;
}

}  // namespace kirametoro
