#include "toolkit/qt/qt_look.h"

namespace kirametoro {

QColor ToQColor(TColor color) {
  if (!IsSystemColor(color)) return QColor::fromRgb(static_cast<QRgb>(color & 0xFFFFFF));
  switch (color) {
    case clWindowFrame:
      return QColor(0x646464);
    case clBtnFace:
      return QColor(0xF0F0F0);
    case clBtnShadow:
      return QColor(0xA0A0A0);
    case clGrayText:
      return QColor(0x6D6D6D);
    case clBtnHighlight:
      return QColor(0xFFFFFF);
    case cl3DDkShadow:
      return QColor(0x696969);
    case cl3DLight:
      return QColor(0xE3E3E3);
    default:
      return Qt::black;  // clWindowText and anything unknown
  }
}

QString ColorName(TColor color) { return ToQColor(color).name(QColor::HexRgb); }

void InstallFontSubstitutions() {
  // The windows ask for the Japanese system gothic faces, one fixed-pitch and one
  // proportional; the IPA Gothic pair (fonts-ipafont-gothic) is the same kind of pair.
  QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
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
