// Texts turned into glyphs once and kept for the texts the windows show again; the painter's
// measure on Qt.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QVector>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/paint/canvas.h"

namespace kirametoro {

// One face at one size, always its regular weight: the painter draws bold itself.
struct ShapedFace {
  QFont font;
  QRawFont raw;
  int ascent = 0;
  int height = 0;
};

// One text's glyphs in one face, with the run last drawn of them.
struct ShapedText {
  const ShapedFace* face = nullptr;
  QString text;
  QVector<quint32> glyphs;
  std::vector<int> advances;  // as the face spaces the characters on its own
  // Every character has a glyph of the face, one each; otherwise the text is drawn as Qt lays
  // it out, with the fallback faces it finds.
  bool complete = false;
  // The run as last spaced, its places counted from its first character.
  mutable QGlyphRun run;
  mutable std::vector<int> run_offsets;
};

// Finding a face and its glyphs is most of the cost of measuring and drawing a label, and a
// countdown shows the same few dozen texts over and over (the marker's two, the sixty seconds,
// the clock display's own sixty while idle). The least recently used text goes when more are
// kept than that.
class ShapedTexts : public TextMeasure {
 public:
  const ShapedFace& Face(const TFont& face);
  // The text's glyphs in the face; found now unless kept.
  const ShapedText& Get(const TFont& face, std::string_view text);

  int LineHeight(const TFont& face) override { return Face(face).height; }
  const std::vector<int>& Advances(const TFont& face, std::string_view text) override {
    return Get(face, text).advances;
  }

 private:
  static constexpr std::size_t kKept = 128;
  // A window shows a handful of faces: a list searched in order finds one without allocating.
  struct NamedFace {
    std::string name;
    int size = 0;
    std::unique_ptr<ShapedFace> face;
  };
  std::vector<NamedFace> faces_;
  // The key of the text last looked up, kept so that a lookup reuses its storage.
  std::string key_;
  using Entry = std::pair<std::string, std::unique_ptr<ShapedText>>;
  std::list<Entry> recent_;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace kirametoro
