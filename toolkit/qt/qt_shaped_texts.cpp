#include "toolkit/qt/qt_shaped_texts.h"

#include <QFontMetrics>
#include <QString>

#include "toolkit/qt/qt_look.h"

namespace kirametoro {

namespace {

std::shared_ptr<const ShapedText> Shape(const TFont& face, const std::string& text) {
  auto shaped = std::make_shared<ShapedText>();
  shaped->font = ToQFont(face);
  const QString string = QString::fromStdString(text);
  shaped->text.setText(string);
  shaped->text.setTextFormat(Qt::PlainText);  // "<" starts no markup
  shaped->text.prepare(QTransform(), shaped->font);
  shaped->width = shaped->text.size().width();
  const QFontMetrics metrics(shaped->font);
  shaped->advance = metrics.horizontalAdvance(string);
  shaped->height = metrics.height();
  return shaped;
}

}  // namespace

const QRect& ShapedText::Ink() const {
  if (!ink_) {
    const QFontMetrics metrics(font);
    ink_ = metrics.tightBoundingRect(text.text()).translated(0, metrics.ascent());
  }
  return *ink_;
}

std::shared_ptr<const ShapedText> ShapedTexts::Get(const TFont& face, const std::string& text) {
  std::string key = face.name;
  key += '\0';
  key += std::to_string(face.size);
  key += face.bold ? "b" : "r";
  key += '\0';
  key += text;
  auto found = index_.find(key);
  if (found != index_.end()) {
    recent_.splice(recent_.begin(), recent_, found->second);
    return found->second->second;
  }
  recent_.emplace_front(key, Shape(face, text));
  index_.emplace(std::move(key), recent_.begin());
  if (recent_.size() > kKept) {
    index_.erase(recent_.back().first);
    recent_.pop_back();
  }
  return recent_.front().second;
}

}  // namespace kirametoro
