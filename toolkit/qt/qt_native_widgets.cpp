#include "toolkit/qt/qt_native_widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>

#include "toolkit/form.h"
#include "toolkit/qt/qt_look.h"
#include "toolkit/qt/qt_window.h"

namespace kirametoro {

namespace {

void SetStyleSheetIfChanged(QWidget& widget, const QString& sheet) {
  if (widget.styleSheet() != sheet) widget.setStyleSheet(sheet);  // a new sheet repolishes
}

Qt::FocusPolicy FocusPolicyFor(bool tab_stop) {
  return tab_stop ? Qt::StrongFocus : Qt::ClickFocus;
}

}  // namespace

RadioButtonWidget::RadioButtonWidget(QtWindow& window, TRadioButton& element, QWidget* parent)
    : QRadioButton(parent), window_(window), element_(element) {
  setAutoExclusive(false);  // siblings are unchecked by the form, not by Qt
  setFocusPolicy(FocusPolicyFor(element.TabStop()));
}

bool RadioButtonWidget::event(QEvent* event) {
  // The mnemonic of the caption would click the button behind the form's back.
  if (event->type() == QEvent::Shortcut) {
    window_.Activate(element_);
    return true;
  }
  return QRadioButton::event(event);
}

void RadioButtonWidget::Activate() { window_.Activate(element_); }

void RadioButtonWidget::mousePressEvent(QMouseEvent* event) { window_.Press(*this, *event); }

void RadioButtonWidget::mouseDoubleClickEvent(QMouseEvent* event) { window_.Press(*this, *event); }

void RadioButtonWidget::mouseReleaseEvent(QMouseEvent* event) { window_.Release(*this, *event); }

void RadioButtonWidget::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void RadioButtonWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) return;  // activates on release, as buttons do
  QWidget::keyPressEvent(event);  // not QAbstractButton's: its arrow keys would check siblings
}

void RadioButtonWidget::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    if (!event->isAutoRepeat()) window_.Activate(element_);
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void RadioButtonWidget::enterEvent(QEnterEvent* event) {
  window_.PointerOver(&element_);
  QRadioButton::enterEvent(event);
}

EditWidget::EditWidget(QtWindow& window, const TEdit& element, QWidget* parent)
    : QLineEdit(parent), window_(window), element_(element) {
  setFrame(false);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  setReadOnly(element.ReadOnly());
  setFocusPolicy(FocusPolicyFor(element.TabStop()));
}

// The form hears of the press first; the edit box then does its own selection.
void EditWidget::mousePressEvent(QMouseEvent* event) {
  window_.Press(*this, *event);
  QLineEdit::mousePressEvent(event);
}

void EditWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  window_.Press(*this, *event);
  QLineEdit::mouseDoubleClickEvent(event);
}

void EditWidget::mouseReleaseEvent(QMouseEvent* event) {
  window_.Release(*this, *event);
  QLineEdit::mouseReleaseEvent(event);
}

void EditWidget::enterEvent(QEnterEvent* event) {
  window_.PointerOver(&element_);
  QLineEdit::enterEvent(event);
}

ProgressWidget::ProgressWidget(QtWindow& window, const TProgressBar& element, QWidget* parent)
    : QProgressBar(parent), window_(window), element_(element) {
  setTextVisible(false);
  setFocusPolicy(Qt::NoFocus);
}

void ProgressWidget::mousePressEvent(QMouseEvent* event) { window_.Press(*this, *event); }

void ProgressWidget::mouseDoubleClickEvent(QMouseEvent* event) { window_.Press(*this, *event); }

void ProgressWidget::mouseReleaseEvent(QMouseEvent* event) { window_.Release(*this, *event); }

void ProgressWidget::enterEvent(QEnterEvent* event) {
  window_.PointerOver(&element_);
  QProgressBar::enterEvent(event);
}

void ApplyEditLook(QLineEdit& edit, const TEdit& element) {
  edit.setFont(ToQFont(element.Font()));
  // Explicit colours hold in every state, so a disabled window does not grey the text; only
  // the edit box's own Enabled does.
  TColor text = element.Enabled() ? element.Font().color : kGrayTextColor;
  SetStyleSheetIfChanged(edit, QStringLiteral("QLineEdit { background-color: %1; color: %2; "
                                              "border: 1px solid #7a7a7a; padding: 0px; }")
                                   .arg(ColorName(element.Color()), ColorName(text)));
}

void ApplyEditText(QLineEdit& edit, const TEdit& element) {
  edit.setText(QString::fromStdString(element.Text()));
  edit.setCursorPosition(0);  // show the start of a long text, not its end
}

void ApplyRadioLook(QRadioButton& radio, const TRadioButton& element) {
  radio.setFont(ToQFont(element.Font()));
  // Only the roles set here are the button's own; the rest follows its container. The disabled
  // group copies the normal one unless the button itself is disabled, so that a disabled window
  // (a modal form above it) does not grey it.
  QPalette palette;
  QColor text = ToQColor(element.Font().color);
  palette.setColor(QPalette::Active, QPalette::WindowText, text);
  palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
  if (element.Enabled()) {
    palette.setColor(QPalette::Disabled, QPalette::WindowText, text);
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Button}) {
      palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    }
  } else {
    palette.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(kGrayTextColor));
  }
  radio.setPalette(palette);
}

void ApplyProgressLook(QProgressBar& bar, const TProgressBar& element) {
  // Flat colours from a style sheet, segmented like the native bar; without :disabled rules
  // a disabled bar keeps them.
  SetStyleSheetIfChanged(
      bar, QStringLiteral("QProgressBar { background-color: %1; border-style: solid; "
                          "border-width: 1px; border-color: %3 %4 %4 %3; border-radius: 0px; }"
                          "QProgressBar::chunk { background-color: %2; width: 6px; margin: 1px; }")
               .arg(ColorName(element.BackgroundColor()), ColorName(element.BarColor()),
                    ColorName(kShadowColor), ColorName(kHighlightColor)));
}

void ApplyProgressValue(QProgressBar& bar, const TProgressBar& element) {
  // A range of 0..0 would make Qt show a busy bar.
  int max = std::max(element.Max(), 0);
  bar.setRange(0, std::max(max, 1));
  bar.setValue(std::clamp(element.Position(), 0, max));
}

void ApplyPanelLook(QWidget& panel, const TPanel& element) {
  QPalette palette;
  palette.setColor(QPalette::Window, ToQColor(element.Color()));
  panel.setPalette(palette);
  panel.setAutoFillBackground(true);
  panel.update();  // the bevel is painted, not a property
}

void ApplyHint(QWidget& widget, const TControl& element) {
  widget.setToolTip(element.ShowHint() ? QString::fromStdString(element.Hint()) : QString());
}

void ApplyCursor(QWidget& widget, const TControl& element) {
  if (element.Cursor() == TCursor::crSizeAll) {
    widget.setCursor(Qt::SizeAllCursor);
  } else {
    widget.unsetCursor();
  }
}

}  // namespace kirametoro
