// What the widgets of native elements and the containers show of their elements.
#include "toolkit/qt/qt_native_widgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include "toolkit/qt/qt_window_fixture.h"

namespace kirametoro {
namespace {

TEST_F(QtWindowTest, WidgetsTakeTheDescribedGeometry) {
  form_.Show();
  EXPECT_TRUE(Top().isWindow());
  EXPECT_EQ(Top().size(), QSize(200, 120));
  // Minimum and maximum are both pinned to the client size, so the window cannot be resized by
  // hand; a later change of that size has to move both limits.
  EXPECT_EQ(Top().minimumSize(), QSize(200, 120));
  EXPECT_EQ(Top().maximumSize(), QSize(200, 120));
  EXPECT_EQ(Top().pos(), QPoint(40, 30));
  EXPECT_EQ(Top().windowTitle(), QString::fromUtf8("キラメトロ（待機中）"));

  // Native widgets lie on their container, positioned relative to it.
  EXPECT_EQ(WidgetOf(*form_.Panel).parentWidget(), &Top());
  // Bounds are relative to the parent: the panel's top is 40 on the form, so Radio2 at y 26 on the
  // panel shows at y 66 of the form.
  EXPECT_EQ(WidgetOf(*form_.Panel).geometry(), QRect(0, 40, 140, 70));
  EXPECT_EQ(WidgetOf(*form_.Radio2).parentWidget(), &WidgetOf(*form_.Panel));
  EXPECT_EQ(WidgetOf(*form_.Radio2).geometry(), QRect(4, 26, 60, 18));
  EXPECT_EQ(WidgetOf(*form_.Edit).geometry(), QRect(70, 10, 25, 33));
  EXPECT_EQ(WidgetOf(*form_.Progress).geometry(), QRect(144, 40, 52, 12));
  // Drawn elements have no widget; they are painted by the container they lie on.
  EXPECT_EQ(native_.WidgetOf(*form_.Label), nullptr);
  // The shape lies on the panel, so the panel's widget paints it; the flat button lies on the
  // form, so the top-level widget does.
  EXPECT_EQ(&ContainerOf(*form_.Shape), &WidgetOf(*form_.Panel));
  EXPECT_EQ(&ContainerOf(*form_.Flat), &Top());
}

// The widgets of native elements are made at the first showing, as the elements are then: what
// changed before it shows.

TEST_F(QtWindowTest, NativeWidgetsAreMadeAtTheFirstShowing) {
  // With no widget yet, the values set below are held by the elements alone. CreateNativeElement
  // mirrors the whole property list onto each new widget, and that is how they arrive at Show().
  EXPECT_EQ(native_.WidgetOf(*form_.Edit), nullptr);
  form_.Edit->SetText("12");
  form_.Radio2->SetCaption("分");
  form_.Panel->SetBounds(2, 44, 130, 60);
  form_.Show();
  EXPECT_EQ(dynamic_cast<QLineEdit&>(WidgetOf(*form_.Edit)).text(), "12");
  EXPECT_EQ(dynamic_cast<QRadioButton&>(WidgetOf(*form_.Radio2)).text(), QString::fromUtf8("分"));
  EXPECT_EQ(WidgetOf(*form_.Panel).geometry(), QRect(2, 44, 130, 60));
  EXPECT_TRUE(WidgetOf(*form_.Edit).isVisible());
}

TEST_F(QtWindowTest, NativeWidgetsMirrorTheirElements) {
  form_.Show();
  auto& radio1 = dynamic_cast<QRadioButton&>(WidgetOf(*form_.Radio1));
  auto& radio2 = dynamic_cast<QRadioButton&>(WidgetOf(*form_.Radio2));
  EXPECT_TRUE(radio1.isChecked());
  EXPECT_FALSE(radio2.isChecked());
  EXPECT_FALSE(radio1.autoExclusive());
  EXPECT_EQ(radio1.text(), QString::fromUtf8("時刻"));

  auto& edit = dynamic_cast<QLineEdit&>(WidgetOf(*form_.Edit));
  EXPECT_EQ(edit.text(), "0");
  EXPECT_TRUE(edit.isReadOnly());
  EXPECT_EQ(edit.focusPolicy(), Qt::ClickFocus);  // not a tab stop

  auto& bar = dynamic_cast<QProgressBar&>(WidgetOf(*form_.Progress));
  EXPECT_FALSE(bar.isTextVisible());
  EXPECT_FALSE(bar.isEnabled());

  struct Case {
    const char* name;
    std::int32_t max;
    std::int32_t position;
    int expected_max;
    int expected_value;
  };
  // The bar is told its fill in its 52 pixels.
  const Case cases[] = {
      {"inside the range", 100, 50, 52, 26},
      {"above the maximum", 100, 150, 52, 52},
      {"below zero", 100, -5, 52, 0},
      {"empty range, not Qt's busy bar", 0, 0, 52, 0},
      {"a step that moves no pixel", 36000, 600, 52, 0},
      {"the step that moves one", 36000, 693, 52, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_.Progress->SetMax(c.max);
    form_.Progress->SetPosition(c.position);
    EXPECT_EQ(bar.maximum(), c.expected_max);
    EXPECT_EQ(bar.value(), c.expected_value);
  }
}

TEST_F(QtWindowTest, RadioButtonsFollowTheFormsRules) {
  form_.Show();
  auto& radio1 = dynamic_cast<QRadioButton&>(WidgetOf(*form_.Radio1));
  auto& radio2 = dynamic_cast<QRadioButton&>(WidgetOf(*form_.Radio2));

  // ForwardsMouse hands press and release to the window and keeps them from QRadioButton, so a
  // changed check mark on either widget can only have come from the form through Mirror().
  QTest::mouseClick(&radio2, Qt::LeftButton, {}, QPoint(8, 9));
  EXPECT_TRUE(form_.Radio2->Checked());
  EXPECT_FALSE(form_.Radio1->Checked());
  EXPECT_TRUE(radio2.isChecked());
  EXPECT_FALSE(radio1.isChecked());
  EXPECT_EQ(form_.radio2_clicks, 1);
  EXPECT_EQ(form_.radio1_clicks, 0);

  // A click on the checked one changes nothing and fires nothing.
  QTest::mouseClick(&radio2, Qt::LeftButton, {}, QPoint(8, 9));
  EXPECT_TRUE(radio2.isChecked());
  EXPECT_EQ(form_.radio2_clicks, 1);

  // Released off the button: the widget must not have toggled itself either.
  QTest::mousePress(&radio1, Qt::LeftButton, {}, QPoint(8, 9));
  // The release still goes to radio1, but y 60 is below the button, so the form must not count it
  // as a click.
  QTest::mouseRelease(&radio1, Qt::LeftButton, {}, QPoint(8, 60));
  EXPECT_FALSE(radio1.isChecked());
  EXPECT_EQ(form_.radio1_clicks, 0);

  // The space key activates the focused button through the form.
  QTest::keyClick(&radio1, Qt::Key_Space);
  // The key click is a press and a release; the widget passes them on as KeyDown and KeyUp with
  // TKey::Space, and the form does the checking.
  EXPECT_TRUE(form_.Radio1->Checked());
  EXPECT_TRUE(radio1.isChecked());
  EXPECT_FALSE(radio2.isChecked());
  EXPECT_EQ(form_.radio1_clicks, 1);

  // Checked from the program: the widgets follow, nothing fires.
  form_.Radio2->SetChecked(true);
  EXPECT_TRUE(radio2.isChecked());
  EXPECT_FALSE(radio1.isChecked());
  // Still the one click made with the mouse: SetChecked unchecks the sibling too, but runs no
  // handler.
  EXPECT_EQ(form_.radio2_clicks, 1);
}

TEST_F(QtWindowTest, GrabShowsColoursWhereTheyBelong) {
  form_.Show();
  // One picture serves every row, so nothing in the table may depend on a change to the form.
  QImage image = Grab();
  struct Case {
    const char* name;
    QPoint at;  // in the form's client area
    TColor color;
  };
  // Points on the panel's children include its top of 40. The edit box covers x 70 to 94 and y 50
  // to 82 of the form, so (93, 81) is just inside its border. The progress bar starts at x 144 and
  // is 52 wide: 147 falls in the first chunk, 193 in the unfilled end.
  const Case cases[] = {
      {"form background", {190, 110}, clNavy},
      {"panel background", {130, 100}, clAqua},
      {"label leaves its background to the form", {62, 18}, clNavy},
      {"auto-size label draws past its width", {20, 29}, clLime},
      {"shape edge", {66, 46 + 10}, clBlack},
      {"shape fill", {80, 48}, clRed},
      {"edit box lies above the shape", {93, 81}, clBlack},
      {"bevel highlight", {144, 60}, clWhite},
      {"bevel shadow", {193, 79}, 0xA0A0A0},
      {"progress chunk", {147, 46}, clYellow},
      {"progress background", {193, 46}, 0xF0F0F0},
      {"flat button without hover has no border", {70, 4}, clNavy},
      {"raised button face", {118, 4}, 0xF0F0F0},
      {"glyph", {110, 18}, clBlack},
      {"glyph's transparent colour shows the face", {120, 9}, 0xF0F0F0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(image.pixelColor(c.at), Rgb(c.color));
  }

  form_.Raised->SetEnabled(false);  // a greyed glyph
  // The same pixel is black in the table above, while the button is enabled. It takes a new grab,
  // since the earlier image does not follow the form.
  EXPECT_EQ(Grab().pixelColor(110, 18), Rgb(0xA0A0A0));
}

TEST_F(QtWindowTest, PropertyChangesReachTheWidgets) {
  form_.Show();
  form_.SetCaption("設定時間になりました！");
  EXPECT_EQ(Top().windowTitle(), QString::fromUtf8("設定時間になりました！"));

  form_.SetColor(clYellow);
  form_.Panel->SetColor(clLime);
  // The shape has no widget to hide, so its container has to repaint without it.
  form_.Shape->SetVisible(false);
  QImage image = Grab();
  EXPECT_EQ(image.pixelColor(190, 110), Rgb(clYellow));
  EXPECT_EQ(image.pixelColor(130, 100), Rgb(clLime));
  // This point is red while the shape is visible; now it must show the panel's new colour, not its
  // old one or the form's.
  EXPECT_EQ(image.pixelColor(80, 48), Rgb(clLime));  // where the shape was

  form_.Edit->SetVisible(false);
  EXPECT_TRUE(WidgetOf(*form_.Edit).isHidden());
  // A hidden widget goes on mirroring, so it is up to date when it is shown again.
  form_.Edit->SetText("12");
  EXPECT_EQ(dynamic_cast<QLineEdit&>(WidgetOf(*form_.Edit)).text(), "12");
  form_.Radio2->SetCaption("分");
  EXPECT_EQ(dynamic_cast<QRadioButton&>(WidgetOf(*form_.Radio2)).text(), QString::fromUtf8("分"));
  form_.Panel->SetBounds(2, 44, 130, 60);
  EXPECT_EQ(WidgetOf(*form_.Panel).geometry(), QRect(2, 44, 130, 60));

  form_.SetClientWidth(220);
  form_.SetClientHeight(90);
  EXPECT_EQ(Top().size(), QSize(220, 90));
  // Had the maximum stayed at 200 by 120, Qt would have held the width at 200 instead of 220.
  EXPECT_EQ(Top().maximumSize(), QSize(220, 90));
  form_.SetLeft(300);
  form_.SetTop(200);
  // Lets the move events arrive before the checks, so that a position wrongly reported back to the
  // form would show up.
  application_.ProcessMessages();
  EXPECT_EQ(Top().pos(), QPoint(300, 200));
  EXPECT_EQ(form_.Left(), 300);  // our own move does not come back as a user move
  EXPECT_EQ(form_.Top(), 200);

  form_.SetEnabled(false);
  EXPECT_FALSE(Top().isEnabled());
}

TEST_F(QtWindowTest, DisabledWindowDoesNotGreyItsRadioButtons) {
  form_.Show();
  // The one without the focus: a disabled window shows no focus mark.
  auto& radio = WidgetOf(*form_.Radio2);
  QImage before = radio.grab().toImage();
  form_.SetEnabled(false);
  EXPECT_EQ(radio.grab().toImage(), before);
  form_.SetEnabled(true);
  form_.Radio2->SetEnabled(false);  // its own state does
  EXPECT_NE(radio.grab().toImage(), before);
}

// The focused radio button carries the toolkit's dotted mark, drawn in the window-text colour
// while the form takes input: a disabled window's button differs only by the mark's dots.
TEST_F(QtWindowTest, TheFocusedRadioButtonShowsTheDottedMark) {
  form_.Show();
  ASSERT_EQ(form_.Input().Focused(), form_.Radio1);
  auto& radio = WidgetOf(*form_.Radio1);
  QImage marked = radio.grab().toImage();
  form_.SetEnabled(false);
  QImage plain = radio.grab().toImage();
  int dots = 0;
  for (int y = 0; y < marked.height(); ++y) {
    for (int x = 0; x < marked.width(); ++x) {
      if (marked.pixelColor(x, y) == plain.pixelColor(x, y)) continue;
      EXPECT_EQ(marked.pixelColor(x, y), Rgb(clBlack)) << x << "," << y;
      ++dots;
    }
  }
  EXPECT_GT(dots, 20);
  // It goes with the focus.
  form_.SetEnabled(true);
  form_.Input().KeyDown(TKey::Down, false);
  ASSERT_EQ(form_.Input().Focused(), form_.Radio2);
  form_.Radio1->SetChecked(true);  // back to the look it had, the focus elsewhere
  EXPECT_EQ(radio.grab().toImage(), plain);
}

}  // namespace
}  // namespace kirametoro
