#include "toolkit/control.h"

#include <utility>

#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/platform.h"

namespace kirametoro {

TControl::TControl(TForm& owner, TControl* parent, std::string name, ControlKind kind)
    : owner_(owner), parent_(parent), name_(std::move(name)), kind_(kind) {}

bool TControl::HasNativeWindow() const {
  switch (kind_) {
    case ControlKind::Edit:
    case ControlKind::RadioButton:
    case ControlKind::Panel:
    case ControlKind::ProgressBar:
      return true;
    case ControlKind::Label:
    case ControlKind::SpeedButton:
    case ControlKind::Bevel:
    case ControlKind::Shape:
      return false;
  }
  return false;
}

TRect TControl::ClientRect() const {
  TRect rect = BoundsRect();
  for (const TControl* c = parent_; c != nullptr; c = c->Parent()) {
    rect.left += c->Left();
    rect.top += c->Top();
  }
  return rect;
}

void TControl::Changed(Property property) { owner_.ElementChanged(this, property); }

void TControl::SetBounds(int left, int top, int width, int height) {
  TRect bounds{left, top, width, height};
  FitContent();
  if (bounds == bounds_) return;
  bounds_ = bounds;
  Changed(Property::Bounds);
}

void TControl::SetHint(std::string hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  Changed(Property::Hint);
}

void TControl::SetShowHint(bool show) {
  if (show == show_hint_) return;
  show_hint_ = show;
  Changed(Property::Hint);
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled) owner_.CancelPress(*this);
  Changed(Property::Enabled);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed(Property::Visible);
}

const TFont& TControl::Font() const {
  if (font_) return *font_;
  return parent_ != nullptr ? parent_->Font() : owner_.Font();
}

void TControl::SetFont(TFont font) {
  if (font_ && *font_ == font) return;
  font_ = std::move(font);
  Changed(Property::Font);
  FontChanged();
}

void TControl::SetFontColor(TColor color) {
  TFont font = Font();
  font.color = color;
  SetFont(std::move(font));
}

void TControl::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Changed(Property::Cursor);
}

TLabel::TLabel(TForm& owner, TControl* parent, std::string name)
    : TControl(owner, parent, std::move(name), ControlKind::Label) {}

void TLabel::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed(Property::Caption);
  AdjustBounds();
}

void TLabel::SetAutoSize(bool auto_size) {
  if (auto_size == auto_size_) return;
  FitContent();  // a size fixed from now on is the one the text had
  auto_size_ = auto_size;
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  // The description sets the caption before it says whether the size is fixed: measure once
  // it is complete.
  if (!auto_size_ || !Owner().Described()) return;
  measured_ = false;
  Changed(Property::Bounds);
}

void TLabel::FitContent() const {
  if (measured_) return;
  measured_ = true;
  TSize size = Owner().Application().GetPlatform().MeasureText(caption_, Font());
  SetFittedSize(size.width, size.height);
}

void TLabel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Changed(Property::Alignment);
}

TSpeedButton::TSpeedButton(TForm& owner, TControl* parent, std::string name)
    : TControl(owner, parent, std::move(name), ControlKind::SpeedButton) {}

void TSpeedButton::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed(Property::Caption);
}

void TSpeedButton::SetFlat(bool flat) {
  if (flat == flat_) return;
  flat_ = flat;
  Changed(Property::Flat);
}

void TSpeedButton::SetGlyph(const Picture* glyph) {
  if (glyph == glyph_) return;
  glyph_ = glyph;
  Changed(Property::Glyph);
}

TEdit::TEdit(TForm& owner, TControl* parent, std::string name)
    : TControl(owner, parent, std::move(name), ControlKind::Edit) {}

void TEdit::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed(Property::Text);
}

void TEdit::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed(Property::Color);
}

TRadioButton::TRadioButton(TForm& owner, TControl* parent, std::string name)
    : TControl(owner, parent, std::move(name), ControlKind::RadioButton) {}

void TRadioButton::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed(Property::Caption);
}

void TRadioButton::SetCheckedState(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed(Property::Checked);
  SetTabStop(checked);
}

void TRadioButton::SetTabStop(bool tab_stop) {
  if (tab_stop == tab_stop_) return;
  tab_stop_ = tab_stop;
  Changed(Property::TabStop);
}

void TRadioButton::SetChecked(bool checked, AllowCallback callback) {
  if (checked == checked_) return;
  SetCheckedState(checked);
  if (!checked) return;
  for (const auto& element : Owner().Elements()) {
    if (element.get() == this || element->Parent() != Parent()) continue;
    if (auto* sibling = dynamic_cast<TRadioButton*>(element.get())) sibling->SetCheckedState(false);
  }
  if (callback == AllowCallback::Yes && OnClick) OnClick(this);
}

TPanel::TPanel(TForm& owner, TControl* parent, std::string name)
    : TControl(owner, parent, std::move(name), ControlKind::Panel) {}

void TPanel::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed(Property::Color);
}

void TPanel::SetBevelOuter(TPanelBevel bevel) {
  if (bevel == bevel_outer_) return;
  bevel_outer_ = bevel;
  Changed(Property::BevelOuter);
}

TBevel::TBevel(TForm& owner, TControl* parent, std::string name)
    : TControl(owner, parent, std::move(name), ControlKind::Bevel) {}

void TBevel::SetShape(TBevelShape shape) {
  if (shape == shape_) return;
  shape_ = shape;
  Changed(Property::BevelShape);
}

TShape::TShape(TForm& owner, TControl* parent, std::string name)
    : TControl(owner, parent, std::move(name), ControlKind::Shape) {}

void TShape::SetBrushColor(TColor color) {
  if (color == brush_color_) return;
  brush_color_ = color;
  Changed(Property::Color);
}

TProgressBar::TProgressBar(TForm& owner, TControl* parent, std::string name)
    : TControl(owner, parent, std::move(name), ControlKind::ProgressBar) {}

void TProgressBar::SetMax(std::int32_t max) {
  if (max == max_) return;
  max_ = max;
  Changed(Property::Progress);
}

void TProgressBar::SetPosition(std::int32_t position) {
  if (position == position_) return;
  position_ = position;
  Changed(Property::Progress);
}

void TProgressBar::SetBackgroundColor(TColor color) {
  if (color == background_color_) return;
  background_color_ = color;
  Changed(Property::BarColors);
}

void TProgressBar::SetBarColor(TColor color) {
  if (color == bar_color_) return;
  bar_color_ = color;
  Changed(Property::BarColors);
}

}  // namespace kirametoro
