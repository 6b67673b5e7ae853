// One form's native side: a top-level Qt widget whose client area is the form's client area,
// with a widget per native element. It mirrors the form's properties and reports raw input and
// window moves back; the form decides what they mean.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <memory>
#include <string>
#include <unordered_map>

#include "toolkit/form.h"
#include "toolkit/platform.h"
#include "toolkit/qt/qt_drawing.h"

class QMouseEvent;
class QWidget;

namespace kirametoro {

class QtPlatform;
class ContainerWidget;
class FormWidget;

class QtWindow : public NativeWindow {
 public:
  QtWindow(QtPlatform& platform, TForm& form, const TCreateParams& params);
  ~QtWindow() override;
  QtWindow(const QtWindow&) = delete;
  QtWindow& operator=(const QtWindow&) = delete;

  // --- NativeWindow ---
  void Rebuild(const TCreateParams& params) override;
  void ShowWindow() override;
  void HideWindow() override;
  void PlaceInTopmostLayer() override;
  void StartSystemMove() override;
  TFrameExtents FrameExtents() const override;
  void Changed(const TControl* element, Property property) override;

  TForm& Form() const { return form_; }
  // The top-level widget (its client area is the form's).
  QWidget& TopLevel() const;
  // The widget of a native element (a panel's is its container); null for drawn elements.
  QWidget* WidgetOf(const TControl& element) const;
  // The widget a drawn element is painted on.
  ContainerWidget& ContainerOf(const TControl& element) const;
  void SetIconName(const QString& name);

  // --- Reported by the widgets ---
  void Press(QWidget& source, const QMouseEvent& event);
  void Release(QWidget& source, const QMouseEvent& event);
  void MoveOver(QWidget& source, QPoint position);
  // The pointer entered a native element, or left a container (null).
  void PointerOver(const TControl* element);
  void Activate(TControl& element);
  void CloseRequested();
  // The top-level widget moved or changed size, or the window manager changed its frame.
  void GeometryChanged();
  // Called before Qt has seen the frame change; the position is read after it.
  void FrameChangedByWindowManager();

  // --- Read by the painting and the hints ---
  ButtonLook LookOf(const TControl& element) const;
  const QPixmap* GlyphOf(const TControl& element);
  // The hint to show at (x, y) of the client area; empty for none.
  QString HintAt(int x, int y) const;
  // The rectangle, in `container`'s coordinates, of the element at (x, y) of the client area.
  QRect ElementRectIn(const QWidget& container, QPoint client) const;

 private:
  void ApplyFlags(Qt::WindowFlags flags);
  void ApplyFormBounds();
  bool FramedAsStyled() const;
  QPoint FrameCorner() const;
  void PlaceFrameCorner(QPoint at);
  void StartSettling();
  void KeepFrameCorner();
  void ApplyFormColor();
  void ApplyNative(const TControl& element, Property property);
  void RefreshDrawn(const TControl* element);
  void RefreshAll();
  void SetHovered(const TControl* element);
  QPoint ClientPoint(QWidget& source, QPoint position) const;

  QtPlatform& platform_;
  TForm& form_;
  TCreateParams params_;
  std::unique_ptr<FormWidget> top_;
  std::unordered_map<const TControl*, QWidget*> widgets_;
  std::unordered_map<const TControl*, ContainerWidget*> containers_;  // panels
  std::unordered_map<const Picture*, QPixmap> glyphs_;                // enabled looks
  std::unordered_map<const Picture*, QPixmap> disabled_glyphs_;       // greyed looks
  const TControl* hovered_ = nullptr;
  bool moving_ = false;  // our own move(): its move event is no user move
  // After a show or a change between framed and frameless, Qt's requests (made from frame
  // margins it has not yet updated) and the window manager's reframing cross for a moment.
  // Until things are quiet the frame's corner is held where the form has it and nothing is
  // reported as a user move. Only where the window manager reports its frames (X11).
  bool settling_ = false;
  QTimer settle_timer_;
  QString icon_name_;
  mutable TFrameExtents frame_{1, 20, 1, 1};  // last seen border of a titled style
};

}  // namespace kirametoro
