// What a change of the form or of one of its elements means on the screen, decided once for
// every platform: which of the native window's calls brings it there.
#include "toolkit/form.h"
#include "toolkit/platform.h"

namespace kirametoro {

namespace {

void RouteFormChange(NativeWindow& native, Property property) {
  switch (property) {
    case Property::Caption:
      native.ApplyFormCaption();
      break;
    case Property::Bounds:
      native.ApplyFormBounds();
      break;
    case Property::Color:
      native.ApplyFormColor();
      break;
    case Property::Enabled:
      native.ApplyFormEnabled();
      native.RefreshAll();  // hover and pressed looks follow whether the form takes input
      break;
    case Property::Font:
      native.RefreshAll();  // every element without a font of its own takes the form's
      break;
    case Property::Focus:
      native.ApplyFocus();
      break;
    default:
      break;  // no other property of the form shows
  }
}

void RouteNativeChange(NativeWindow& native, const TControl& element, Property property) {
  switch (property) {
    case Property::Font:
      if (element.IsContainer()) {
        native.RefreshAll();  // the panel's children may take its font
      } else {
        native.MirrorNative(element, property);
      }
      break;
    case Property::Alignment:
    case Property::Flat:
    case Property::Glyph:
    case Property::BevelShape:
      break;  // properties of drawn elements and of the form
    default:
      native.MirrorNative(element, property);
      break;
  }
}

void RouteDrawnChange(NativeWindow& native, const TControl& element, Property property) {
  switch (property) {
    case Property::Hint:
      break;  // looked up where the pointer is as the hint shows
    case Property::Cursor:
      native.DrawnCursorChanged(element);
      break;
    case Property::Bounds:
      native.DrawnMoved(element);
      native.RepaintDrawn(element);
      break;
    default:
      native.RepaintDrawn(element);
      break;
  }
}

}  // namespace

void TForm::ElementChanged(const TControl* element, Property property) {
  if (native_) {
    if (element == nullptr) {
      RouteFormChange(*native_, property);
    } else if (element->HasNativeWindow()) {
      RouteNativeChange(*native_, *element, property);
    } else {
      RouteDrawnChange(*native_, *element, property);
    }
    native_->AccessibleChanged();
  }
  if (property == Property::Visible || property == Property::Enabled) input_.KeepFocus();
}

}  // namespace kirametoro
