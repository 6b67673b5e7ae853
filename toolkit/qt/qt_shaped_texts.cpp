/*
 * Looks up shaped texts for both measuring and drawing, shaping a text only when it is not kept.
 * Faces stay for the life of the object while texts are evicted, so a text's face pointer remains
 * valid. A reference from Get() lasts only until a later call evicts that text.
 */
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
  // Compared in code points, as a character outside the BMP takes two QChars; glyph index 0 means
  // the font lacks the character.
  shaped->complete =
      shaped->glyphs.size() == shaped->text.toUcs4().size() && !shaped->glyphs.contains(0);
  return shaped;
}

}  // namespace

const ShapedFace& ShapedTexts::Face(const TFont& face) {
  for (const NamedFace& named : faces_) {
    if (named.size == face.size && named.name == face.name) return *named.face;
  }
  auto made = std::make_unique<ShapedFace>();
  TFont regular = face;
  regular.bold = false;
  made->font = ToQFont(regular);
  made->raw = QRawFont::fromFont(made->font);
  const QFontMetrics metrics(made->font);
  made->ascent = metrics.ascent();
  made->height = metrics.height();
  return *faces_.emplace_back(NamedFace{face.name, face.size, std::move(made)}).face;
}

const ShapedText& ShapedTexts::Get(const TFont& face, std::string_view text) {
  // The separators keep size 1 with text "23" apart from size 12 with text "3".
  key_.assign(face.name);
  key_ += '\0';
  key_ += std::to_string(face.size);
  key_ += '\0';
  key_ += text;
  auto found = index_.find(key_);
  if (found != index_.end()) {
    // Splicing moves the node itself, so the iterator in index_ stays valid.
    recent_.splice(recent_.begin(), recent_, found->second);
    return *found->second->second;
  }
  recent_.emplace_front(key_, Shape(Face(face), text));
  index_.emplace(key_, recent_.begin());
  if (recent_.size() > kKept) {
    // The index entry goes first because its key is read from the node being dropped.
    index_.erase(recent_.back().first);
    recent_.pop_back();
  }
  return *recent_.front().second;
}

}  // namespace kirametoro
