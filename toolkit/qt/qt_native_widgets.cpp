#include "toolkit/qt/qt_native_widgets.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <stdexcept>

#include "toolkit/form.h"
#include "toolkit/paint/native_colors.h"
#include "toolkit/qt/qt_accessible.h"
#include "toolkit/qt/qt_drawing.h"
#include "toolkit/qt/qt_look.h"
#include "toolkit/qt/qt_platform.h"

namespace kirametoro {

namespace {

void SetStyleSheetIfChanged(QWidget& widget, const QString& sheet) {
  if (widget.styleSheet() != sheet) widget.setStyleSheet(sheet);  // a new sheet repolishes
}

}  // namespace

std::optional<TKey> ToolkitKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Tab:
      return (event.modifiers() & Qt::ShiftModifier) != 0 ? TKey::BackTab : TKey::Tab;
    case Qt::Key_Backtab:
      return TKey::BackTab;
    case Qt::Key_Left:
      return TKey::Left;
    case Qt::Key_Right:
      return TKey::Right;
    case Qt::Key_Up:
      return TKey::Up;
    case Qt::Key_Down:
      return TKey::Down;
    case Qt::Key_Space:
      return TKey::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:  // the keypad's
      return TKey::Enter;
    case Qt::Key_Escape:
      return TKey::Escape;
    case Qt::Key_Backspace:
      return TKey::Backspace;
    default:
      // The main row's and the keypad's digits alike.
      if (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9) {
        return DigitKey(event.key() - Qt::Key_0);
      }
      return std::nullopt;
  }
}

namespace {

Qt::FocusPolicy FocusPolicyFor(bool tab_stop) {
  return tab_stop ? Qt::StrongFocus : Qt::ClickFocus;
}

QRect RectOf(const TControl& element) {
  const TRect& r = element.BoundsRect();
  return QRect(r.left, r.top, r.width, r.height);
}

void ApplyCursor(QWidget& widget, const TControl& element) {
  if (element.Cursor() == TCursor::crSizeAll) {
    widget.setCursor(Qt::SizeAllCursor);
  } else {
    widget.unsetCursor();
  }
}

// What every native element mirrors alike; the kinds handle the rest.
void MirrorShared(QWidget& widget, const TControl& element, Property property) {
  switch (property) {
    case Property::Bounds:
      widget.setGeometry(RectOf(element));
      break;
    case Property::Visible:
      widget.setVisible(element.Visible());
      break;
    case Property::Enabled:
      widget.setEnabled(element.Enabled());
      break;
    case Property::Hint:
      ApplyAccessibleText(widget, element);
      break;
    case Property::Cursor:
      ApplyCursor(widget, element);
      break;
    default:
      break;
  }
}

// Everything a freshly made widget needs from its element.
constexpr Property kAllProperties[] = {
    Property::Bounds,    Property::Caption, Property::Text,       Property::Alignment,
    Property::Flat,      Property::Glyph,   Property::Hint,       Property::Enabled,
    Property::Visible,   Property::Color,   Property::BevelOuter, Property::BevelShape,
    Property::Font,      Property::Cursor,  Property::Checked,    Property::Progress,
    Property::BarColors,
};

NativeElement* MakeWidget(QtWindow& window, TControl& element, ContainerWidget& parent) {
  switch (element.Kind()) {
    case ControlKind::Panel:
      return new PanelWidget(window, static_cast<TPanel&>(element), &parent);
    case ControlKind::Edit:
      return new EditWidget(window, static_cast<TEdit&>(element), &parent);
    case ControlKind::RadioButton:
      return new RadioButtonWidget(window, static_cast<TRadioButton&>(element), &parent);
    case ControlKind::ProgressBar:
      return new ProgressWidget(window, static_cast<TProgressBar&>(element), &parent);
    default:
      throw std::logic_error("a drawn element has no native window");
  }
}

}  // namespace

NativeElement& CreateNativeElement(QtWindow& window, TControl& element, ContainerWidget& parent) {
  NativeElement* native = MakeWidget(window, element, parent);
  for (Property property : kAllProperties) native->Mirror(property);
  native->Widget().raise();
  return *native;
}

// ---- Radio button ----

RadioButtonWidget::RadioButtonWidget(QtWindow& window, TRadioButton& element, QWidget* parent)
    : ForwardsMouse(window, element, parent), radio_(element) {
  setAutoExclusive(false);  // siblings are unchecked by the form, not by Qt
  setFocusPolicy(FocusPolicyFor(element.TabStop()));
}

void RadioButtonWidget::Mirror(Property property) {
  switch (property) {
    case Property::Caption:
      setText(QString::fromStdString(radio_.Caption()));
      break;
    case Property::Checked:
      setChecked(radio_.Checked());
      break;
    case Property::TabStop:
      setFocusPolicy(FocusPolicyFor(radio_.TabStop()));
      break;
    case Property::Focus:
      update();  // the focus mark comes or goes
      break;
    case Property::Enabled:
    case Property::Font: {
      if (property == Property::Enabled) setEnabled(radio_.Enabled());
      setFont(ToQFont(radio_.Font()));
      // Only the roles set here are the button's own; the rest follows its container. Qt greys
      // a widget whose window is disabled, so the disabled group shows the toolkit's colours
      // too, and copies the normal one unless the button itself is disabled.
      QPalette colours;
      QColor text = ToQColor(RadioButtonColors(radio_).text);
      for (QPalette::ColorGroup group :
           {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::WindowText, text);
      }
      if (radio_.Enabled()) {
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Button}) {
          colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
        }
      }
      setPalette(colours);
      break;
    }
    default:
      MirrorShared(*this, radio_, property);
  }
}

bool RadioButtonWidget::event(QEvent* event) {
  // The mnemonic of the caption would click the button behind the form's back.
  if (event->type() == QEvent::Shortcut) {
    Activate();
    return true;
  }
  return ForwardsMouse::event(event);
}

void RadioButtonWidget::Activate() { window_.Activate(radio_); }

void RadioButtonWidget::paintEvent(QPaintEvent* event) {
  QRadioButton::paintEvent(event);
  if (!window_.Form().Input().ShowsFocusMark(radio_)) return;
  // The toolkit's mark around the caption, where the style puts its own focus frame.
  QStyleOptionButton option;
  initStyleOption(&option);
  QRect r = style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this);
  QPainter painter(this);
  QtCanvas canvas(painter, window_.Platform().Texts(), event->region());
  PaintFocusMark(canvas, {r.x(), r.y(), r.width(), r.height()});
}

void RadioButtonWidget::keyPressEvent(QKeyEvent* event) {
  if (std::optional<TKey> key = ToolkitKey(*event)) {
    if (window_.KeyDown(*key, event->isAutoRepeat())) return;
  }
  QWidget::keyPressEvent(event);  // not QAbstractButton's: it would check siblings itself
}

void RadioButtonWidget::keyReleaseEvent(QKeyEvent* event) {
  if (std::optional<TKey> key = ToolkitKey(*event)) {
    if (!event->isAutoRepeat() && window_.KeyUp(*key)) return;
    if (event->isAutoRepeat() && *key == TKey::Space) return;
  }
  QWidget::keyReleaseEvent(event);
}

// ---- Edit box ----

EditWidget::EditWidget(QtWindow& window, const TEdit& element, QWidget* parent)
    : ForwardsMouse(window, element, parent), edit_(element) {
  setFrame(false);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  setReadOnly(element.ReadOnly());
  setFocusPolicy(FocusPolicyFor(element.TabStop()));
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
  if (std::optional<TKey> key = ToolkitKey(*event)) {
    if (window_.KeyDown(*key, event->isAutoRepeat())) return;
  }
  QLineEdit::keyPressEvent(event);
}

void EditWidget::keyReleaseEvent(QKeyEvent* event) {
  if (std::optional<TKey> key = ToolkitKey(*event)) {
    if (!event->isAutoRepeat() && window_.KeyUp(*key)) return;
  }
  QLineEdit::keyReleaseEvent(event);
}

void EditWidget::Mirror(Property property) {
  switch (property) {
    case Property::Text:
      setText(QString::fromStdString(edit_.Text()));
      setCursorPosition(0);  // show the start of a long text, not its end
      break;
    case Property::Enabled:
    case Property::Color:
    case Property::Font: {
      if (property == Property::Enabled) setEnabled(edit_.Enabled());
      setFont(ToQFont(edit_.Font()));
      // A style sheet's colours hold in every state, so Qt does not grey them when the window
      // is disabled. A flat border is drawn in the window frame's colour.
      NativeColors colours = EditColors(edit_);
      SetStyleSheetIfChanged(*this, QStringLiteral("QLineEdit { background-color: %1; color: %2; "
                                                   "border: 1px solid %3; padding: 0px; }")
                                        .arg(ColorName(colours.ground), ColorName(colours.text),
                                             ColorName(clWindowFrame)));
      break;
    }
    default:
      MirrorShared(*this, edit_, property);
  }
}

// ---- Progress bar ----

ProgressWidget::ProgressWidget(QtWindow& window, const TProgressBar& element, QWidget* parent)
    : ForwardsMouse(window, element, parent), bar_(element) {
  setTextVisible(false);
  setFocusPolicy(Qt::NoFocus);
}

void ProgressWidget::Mirror(Property property) {
  switch (property) {
    case Property::Progress: {
      // In the bar's device pixels: a position that moves no pixel is then no new value, which
      // Qt would measure against the style sheet and tell screen readers of.
      const TProgressBar::PixelFill fill = bar_.FillIn(qRound(width() * devicePixelRatioF()));
      setRange(0, fill.max);
      setValue(fill.position);
      break;
    }
    case Property::BarColors:
      // Flat colours from a style sheet, segmented like the classic control: a sunken edge, and
      // chunks two thirds as wide as they are high, two pixels apart, a pixel in from the edge.
      // Without :disabled rules a disabled bar keeps them.
      SetStyleSheetIfChanged(
          *this,
          QStringLiteral("QProgressBar { background-color: %1; border-style: solid; "
                         "border-width: 1px; border-color: %3 %4 %4 %3; border-radius: 0px; }"
                         "QProgressBar::chunk { background-color: %2; width: %5px; margin: 1px; }")
              .arg(ColorName(bar_.BackgroundColor()), ColorName(bar_.BarColor()),
                   ColorName(clBtnShadow), ColorName(clBtnHighlight))
              .arg(std::max((bar_.Height() - 4) * 2 / 3, 1)));
      break;
    default:
      MirrorShared(*this, bar_, property);
  }
}

// ---- Panel ----

PanelWidget::PanelWidget(QtWindow& window, const TPanel& element, QWidget* parent)
    : ContainerWidget(window, &element, parent), panel_(element) {}

void PanelWidget::Mirror(Property property) {
  switch (property) {
    case Property::Color:
    case Property::BevelOuter: {
      QPalette colours;
      colours.setColor(QPalette::Window, ToQColor(panel_.Color()));
      setPalette(colours);
      setAutoFillBackground(true);
      update();  // the bevel is painted, not a property
      break;
    }
    case Property::Hint:
      ApplyAccessibleText(*this, panel_);  // the hints of its children are resolved per point
      break;
    case Property::Cursor:
      UpdateCursor(Host().Pointer().Hovered());
      break;
    default:
      MirrorShared(*this, panel_, property);
  }
}

}  // namespace kirametoro
