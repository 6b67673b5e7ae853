// The visible elements of a form. Each element owns its property values; a platform only mirrors
// them, so the logic never asks a native widget for state. A setter given the value a property
// already has does nothing and tells nobody.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "resources/pictures.h"
#include "toolkit/types.h"

namespace kirametoro {

class TForm;

// What an element is. What every element answers alike (its text, whether it has a native window
// or holds others, what a click does) it answers itself; code whose rule differs by kind asks
// Kind(), and As<T> gives the element as its class where one kind's own properties are read.
enum class ControlKind { Label, SpeedButton, Edit, RadioButton, Panel, Bevel, Shape, ProgressBar };

// What changed on an element or a form; the platform repaints or reconfigures just that. A
// change of a form's border or form style is no property change: it rebuilds the native window.
enum class Property {
  Bounds,
  Caption,    // a label's, speed button's or radio button's caption; a form's title
  Text,       // an edit box's text
  Alignment,  // a label's text alignment
  Flat,       // a speed button's flat look
  Glyph,      // a speed button's picture
  Hint,
  Enabled,
  Visible,
  Color,  // a form's, panel's or edit box's colour; a shape's brush
  BevelOuter,
  BevelShape,
  Font,
  Cursor,
  Checked,
  TabStop,  // a radio button's: the checked one of its group is the one Tab stops at
  Progress,
  BarColors,
  Focus,  // a form's: the keyboard focus, Input().Focused(), changed or must be restored
};

enum class AllowCallback { No, Yes };

class TControl : public TObject {
 public:
  TControl(TForm& owner, TControl* parent, std::string name, ControlKind kind);
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& Name() const { return name_; }
  ControlKind Kind() const { return kind_; }
  TForm& Owner() const { return owner_; }
  // Null when the element lies directly on the form.
  TControl* Parent() const { return parent_; }
  // The element's rectangle in the form's client area (its bounds are its parent's).
  TRect ClientRect() const;
  // Edit boxes, radio buttons, panels and progress bars have a native window of their own and
  // always lie above the drawn elements of the same parent.
  virtual bool HasNativeWindow() const { return false; }
  // A panel holds elements of its own: they lie in it, take its font and follow it in the tab
  // order.
  virtual bool IsContainer() const { return false; }
  // The text the element shows: a label's, speed button's or radio button's caption, an edit
  // box's text; empty for the others.
  virtual const std::string& Text() const;

  int Left() const { return BoundsRect().left; }
  int Top() const { return BoundsRect().top; }
  int Width() const { return BoundsRect().width; }
  int Height() const { return BoundsRect().height; }
  const TRect& BoundsRect() const {
    FitContent();
    return bounds_;
  }
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }

  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool show);

  // What a screen reader announces: a short name (elements without one are not announced on
  // their own) and a description, the hint unless one is set.
  const std::string& AccessibleName() const { return accessible_name_; }
  void SetAccessibleName(std::string name) {
    accessible_name_ = std::move(name);
  }  // fixed at creation
  const std::string& AccessibleDescription() const {
    return accessible_description_.empty() ? hint_ : accessible_description_;
  }
  // Fixed at creation.
  void SetAccessibleDescription(std::string text) { accessible_description_ = std::move(text); }
  // The elements whose texts, joined, are this one's value (the strip reads out the countdown
  // labels).
  const std::vector<const TControl*>& AccessibleValueParts() const { return value_parts_; }
  void SetAccessibleValueParts(std::vector<const TControl*> parts) {  // fixed at creation
    value_parts_ = std::move(parts);
  }
  // The value as the program words it, read afresh each time (the set time of the cells as one
  // value, "09時30分"), in place of the parts' texts. Fixed at creation.
  const std::function<std::string()>& AccessibleValueText() const { return value_text_; }
  void SetAccessibleValueText(std::function<std::string()> text) { value_text_ = std::move(text); }
  // The value follows the clock (the remaining time, the clock display): a screen reader hears
  // of its changes at a measured pace, not at every tick. Fixed at creation.
  bool AccessibleValuePaced() const { return value_paced_; }
  void SetAccessibleValuePaced(bool paced) { value_paced_ = paced; }

  std::int32_t Tag() const { return tag_; }
  void SetTag(std::int32_t tag) { tag_ = tag; }  // the program's own number: nothing shows it

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // The element's own font, or its parent's (ultimately the form's) while it has none.
  const TFont& Font() const;
  void SetFont(TFont font);
  void SetFontColor(TColor color);

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown;

  // A click by pointer, key or screen reader: runs the click handler (a radio button checks
  // itself instead, which runs it).
  virtual void Click() {
    if (OnClick) OnClick(this);
  }

  // The form's description is complete: every property has its described value.
  virtual void Described() {}

 protected:
  void Changed(Property property);
  // Stores a property's new value and reports the change; returns whether there was one.
  template <class T, class V>
  bool Set(T& field, V&& value, Property property) {
    if (!Assign(field, std::forward<V>(value))) return false;
    Changed(property);
    return true;
  }
  // The element's own font changed (after it is reported).
  virtual void FontChanged() {}
  // Brings a size that follows the content up to date; called before every read of the bounds.
  virtual void FitContent() const {}
  // The size the content asks for, which every reader has been told may change.
  void SetFittedSize(int width, int height) const {
    bounds_.width = width;
    bounds_.height = height;
  }

 private:
  TForm& owner_;
  TControl* parent_;
  std::string name_;
  ControlKind kind_;
  mutable TRect bounds_;  // an auto-size label fits it as it is read
  std::string hint_;
  bool show_hint_ = true;
  std::string accessible_name_;
  std::string accessible_description_;
  std::vector<const TControl*> value_parts_;
  std::function<std::string()> value_text_;
  bool value_paced_ = false;
  std::int32_t tag_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  std::optional<TFont> font_;
  TCursor cursor_ = TCursor::crDefault;
};

// An element with a native window of its own (an edit box, a radio button, a panel, a progress
// bar): it has a place in the form's tab order, and Tab stops at it while it is a tab stop.
class TWinControl : public TControl {
 public:
  bool HasNativeWindow() const final { return true; }
  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int tab_order) { tab_order_ = tab_order; }  // fixed at creation
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool tab_stop) { Set(tab_stop_, tab_stop, Property::TabStop); }

 protected:
  TWinControl(TForm& owner, TControl* parent, std::string name, ControlKind kind, bool tab_stop)
      : TControl(owner, parent, std::move(name), kind), tab_stop_(tab_stop) {}

 private:
  int tab_order_ = 0;
  bool tab_stop_;
};

// A label draws its text alone, no background: its container's colour shows around it.
class TLabel : public TControl {
 public:
  static constexpr ControlKind kKind = ControlKind::Label;
  TLabel(TForm& owner, TControl* parent, std::string name);
  const std::string& Caption() const { return caption_; }
  const std::string& Text() const override { return caption_; }
  void SetCaption(std::string caption);
  // With AutoSize the bounds follow the text as the platform measures it in the label's font,
  // the left edge kept, again whenever the caption or the font changes. The text is measured
  // when the size is next read, not at the change: measuring loads the fonts, which the program
  // should not wait for before its window is on the screen.
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool auto_size);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

  void Described() override { AdjustBounds(); }

 protected:
  void FontChanged() override { AdjustBounds(); }
  void FitContent() const override;

 private:
  void AdjustBounds();

  std::string caption_;
  bool auto_size_ = true;
  mutable bool measured_ = true;  // false while the size has not followed the text yet
  TAlignment alignment_ = TAlignment::taLeftJustify;
};

class TSpeedButton : public TControl {
 public:
  static constexpr ControlKind kKind = ControlKind::SpeedButton;
  TSpeedButton(TForm& owner, TControl* parent, std::string name);
  const std::string& Caption() const { return caption_; }
  const std::string& Text() const override { return caption_; }
  void SetCaption(std::string caption);
  // Flat buttons draw their border only while the mouse is over them.
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  const Picture* Glyph() const { return glyph_; }
  void SetGlyph(const Picture* glyph);

 private:
  std::string caption_;
  bool flat_ = false;
  const Picture* glyph_ = nullptr;
};

// An edit box keeps its selection as it takes the focus: it never selects its whole text.
class TEdit : public TWinControl {
 public:
  static constexpr ControlKind kKind = ControlKind::Edit;
  TEdit(TForm& owner, TControl* parent, std::string name);
  const std::string& Text() const override { return text_; }
  void SetText(std::string text);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only) { read_only_ = read_only; }  // fixed at creation

 private:
  std::string text_;
  TColor color_ = clWhite;
  bool read_only_ = false;
};

// The checked button of a group is its tab stop, the others are none.
class TRadioButton : public TWinControl {
 public:
  static constexpr ControlKind kKind = ControlKind::RadioButton;
  TRadioButton(TForm& owner, TControl* parent, std::string name);
  const std::string& Caption() const { return caption_; }
  const std::string& Text() const override { return caption_; }
  void SetCaption(std::string caption);
  bool Checked() const { return checked_; }
  // Checking a radio button unchecks its siblings first; the click handler then runs if asked.
  void SetChecked(bool checked, AllowCallback callback = AllowCallback::No);
  void Click() override { SetChecked(true, AllowCallback::Yes); }

 private:
  void SetCheckedState(bool checked);

  std::string caption_;
  bool checked_ = false;
};

class TPanel : public TWinControl {
 public:
  static constexpr ControlKind kKind = ControlKind::Panel;
  TPanel(TForm& owner, TControl* parent, std::string name);
  bool IsContainer() const override { return true; }
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TPanelBevel BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TPanelBevel bevel);

 private:
  TColor color_ = clBtnFace;
  TPanelBevel bevel_outer_ = TPanelBevel::bvRaised;
};

class TBevel : public TControl {
 public:
  static constexpr ControlKind kKind = ControlKind::Bevel;
  TBevel(TForm& owner, TControl* parent, std::string name);
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape shape);

 private:
  TBevelShape shape_ = TBevelShape::bsBox;
};

class TShape : public TControl {
 public:
  static constexpr ControlKind kKind = ControlKind::Shape;
  TShape(TForm& owner, TControl* parent, std::string name);
  TColor BrushColor() const { return brush_color_; }
  void SetBrushColor(TColor color);

 private:
  TColor brush_color_ = clWhite;
};

class TProgressBar : public TWinControl {
 public:
  static constexpr ControlKind kKind = ControlKind::ProgressBar;
  TProgressBar(TForm& owner, TControl* parent, std::string name);
  std::int32_t Max() const { return max_; }
  void SetMax(std::int32_t max);
  std::int32_t Position() const { return position_; }
  void SetPosition(std::int32_t position);
  // What a native bar shows: a range of at least 0..1 (0..0 is a busy bar to some systems) and
  // the position clamped into 0..Max.
  std::int32_t DisplayMax() const { return std::max(max_, 1); }
  std::int32_t DisplayPosition() const { return std::clamp(position_, 0, std::max(max_, 0)); }
  // What a native bar `width` device pixels wide is told: a range of its width and the filled
  // pixels as its position. A step too small to move the fill is then no change to it: Windows'
  // classic bar repaints at every new position, Qt's measures it and tells screen readers.
  struct PixelFill {
    std::int32_t max;
    std::int32_t position;
  };
  PixelFill FillIn(std::int32_t width) const;
  // The background brush and the bar colour of the native bar.
  TColor BackgroundColor() const { return background_color_; }
  void SetBackgroundColor(TColor color);
  TColor BarColor() const { return bar_color_; }
  void SetBarColor(TColor color);

 private:
  std::int32_t max_ = 100;
  std::int32_t position_ = 0;
  TColor background_color_ = clBtnFace;
  TColor bar_color_ = clBlue;
};

// The element as the class of its kind, or null when it is of another kind (or null itself).
template <class T>
T* As(TControl* element) {
  return element != nullptr && element->Kind() == T::kKind ? static_cast<T*>(element) : nullptr;
}
template <class T>
const T* As(const TControl* element) {
  return element != nullptr && element->Kind() == T::kKind ? static_cast<const T*>(element)
                                                           : nullptr;
}

}  // namespace kirametoro
