#include "toolkit/qt/qt_shaped_texts.h"

#include <QFontMetrics>
#include <QString>
#include <cmath>

#include "toolkit/qt/qt_look.h"

namespace kirametoro {

namespace {

std::unique_ptr<ShapedText> Shape(const ShapedFace& face, std::string_view text) {
  auto shaped = std::make_unique<ShapedText>();
  shaped->face = &face;
  shaped->text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  shaped->glyphs = face.raw.glyphIndexesForString(shaped->text);
  const QList<QPointF> advances = face.raw.advancesForGlyphIndexes(shaped->glyphs);
  for (const QPointF& advance : advances) {
    shaped->advances.push_back(static_cast<int>(std::lround(advance.x())));
  }
  shaped->complete =
      shaped->glyphs.size() == shaped->text.toUcs4().size() && !shaped->glyphs.contains(0);
  return shaped;
}

}  // namespace

const ShapedFace& ShapedTexts::Face(const TFont& face) {
  auto key = std::make_pair(face.name, face.size);
  auto found = faces_.find(key);
  if (found != faces_.end()) return *found->second;
  auto made = std::make_unique<ShapedFace>();
  TFont regular = face;
  regular.bold = false;
  made->font = ToQFont(regular);
  made->raw = QRawFont::fromFont(made->font);
  const QFontMetrics metrics(made->font);
  made->ascent = metrics.ascent();
  made->height = metrics.height();
  return *faces_.emplace(key, std::move(made)).first->second;
}

const ShapedText& ShapedTexts::Get(const TFont& face, std::string_view text) {
  std::string key = face.name;
  key += '\0';
  key += std::to_string(face.size);
  key += '\0';
  key += text;
  auto found = index_.find(key);
  if (found != index_.end()) {
    recent_.splice(recent_.begin(), recent_, found->second);
    return *found->second->second;
  }
  recent_.emplace_front(key, Shape(Face(face), text));
  index_.emplace(std::move(key), recent_.begin());
  if (recent_.size() > kKept) {
    index_.erase(recent_.back().first);
    recent_.pop_back();
  }
  return *recent_.front().second;
}

}  // namespace kirametoro
