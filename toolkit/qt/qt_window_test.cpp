#include "toolkit/qt/qt_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include "toolkit/qt/qt_container.h"
#include "toolkit/qt/qt_platform.h"
#include "toolkit/qt/qt_test_form.h"

namespace kirametoro {
namespace {

using testing::QtTestForm;

QColor Rgb(TColor color) { return QColor::fromRgb(static_cast<QRgb>(color)); }

class QtWindowTest : public ::testing::Test {
 protected:
  QtWindowTest()
      : form_(*application_.CreateForm<QtTestForm>()),
        native_(dynamic_cast<QtWindow&>(*form_.Native())) {}

  QWidget& Top() { return native_.TopLevel(); }
  QWidget& WidgetOf(const TControl& element) { return *native_.WidgetOf(element); }
  ContainerWidget& ContainerOf(const TControl& element) { return native_.ContainerOf(element); }
  // The middle of a drawn element, in its container's coordinates.
  static QPoint Middle(const TControl& element) {
    return {element.Left() + element.Width() / 2, element.Top() + element.Height() / 2};
  }
  void Click(const TControl& element) {
    QTest::mouseClick(&ContainerOf(element), Qt::LeftButton, {}, Middle(element));
  }
  void SendMove(QWidget& widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
  }
  QImage Grab() { return Top().grab().toImage(); }

  QtPlatform platform_;
  TApplication application_{platform_};
  QtTestForm& form_;
  QtWindow& native_;
};

TEST_F(QtWindowTest, WidgetsTakeTheDescribedGeometry) {
  form_.Show();
  EXPECT_TRUE(Top().isWindow());
  EXPECT_EQ(Top().size(), QSize(200, 120));
  EXPECT_EQ(Top().minimumSize(), QSize(200, 120));
  EXPECT_EQ(Top().maximumSize(), QSize(200, 120));
  EXPECT_EQ(Top().pos(), QPoint(40, 30));
  EXPECT_EQ(Top().windowTitle(), QString::fromUtf8("キラメトロ（待機中）"));

  // Native widgets lie on their container, positioned relative to it.
  EXPECT_EQ(WidgetOf(*form_.Panel).parentWidget(), &Top());
  EXPECT_EQ(WidgetOf(*form_.Panel).geometry(), QRect(0, 40, 140, 70));
  EXPECT_EQ(WidgetOf(*form_.Radio2).parentWidget(), &WidgetOf(*form_.Panel));
  EXPECT_EQ(WidgetOf(*form_.Radio2).geometry(), QRect(4, 26, 60, 18));
  EXPECT_EQ(WidgetOf(*form_.Edit).geometry(), QRect(70, 10, 25, 33));
  EXPECT_EQ(WidgetOf(*form_.Progress).geometry(), QRect(144, 40, 52, 12));
  // Drawn elements have no widget; they are painted by the container they lie on.
  EXPECT_EQ(native_.WidgetOf(*form_.Label), nullptr);
  EXPECT_EQ(&ContainerOf(*form_.Shape), &WidgetOf(*form_.Panel));
  EXPECT_EQ(&ContainerOf(*form_.Flat), &Top());
}

// The widgets of native elements are made at the first showing, as the elements are then: what
// changed before it shows.
TEST_F(QtWindowTest, NativeWidgetsAreMadeAtTheFirstShowing) {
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
  EXPECT_EQ(radio1.toolTip(), QString::fromUtf8("何時何分にアラーム"));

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
  const Case cases[] = {
      {"inside the range", 100, 50, 100, 50},
      {"above the maximum", 100, 150, 100, 100},
      {"below zero", 100, -5, 100, 0},
      {"empty range, not Qt's busy bar", 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_.Progress->SetMax(c.max);
    form_.Progress->SetPosition(c.position);
    EXPECT_EQ(bar.maximum(), c.expected_max);
    EXPECT_EQ(bar.value(), c.expected_value);
  }
}

TEST_F(QtWindowTest, SpeedButtonClicks) {
  form_.Show();
  ContainerWidget& top = ContainerOf(*form_.Flat);

  Click(*form_.Flat);
  EXPECT_EQ(form_.flat_clicks, 1);

  // Pressed on the button, released elsewhere: no click.
  QTest::mousePress(&top, Qt::LeftButton, {}, Middle(*form_.Flat));
  QTest::mouseRelease(&top, Qt::LeftButton, {}, QPoint(190, 110));
  EXPECT_EQ(form_.flat_clicks, 1);

  // Pressed elsewhere, released on the button: no click either.
  QTest::mousePress(&top, Qt::LeftButton, {}, QPoint(190, 110));
  QTest::mouseRelease(&top, Qt::LeftButton, {}, Middle(*form_.Flat));
  EXPECT_EQ(form_.flat_clicks, 1);

  // The right button never clicks.
  QTest::mouseClick(&top, Qt::RightButton, {}, Middle(*form_.Flat));
  EXPECT_EQ(form_.flat_clicks, 1);

  Click(*form_.Raised);
  EXPECT_EQ(form_.raised_clicks, 1);
  EXPECT_EQ(form_.flat_clicks, 1);

  form_.Raised->SetEnabled(false);
  Click(*form_.Raised);
  EXPECT_EQ(form_.raised_clicks, 1);

  // A disabled form (a modal form above it) takes no clicks.
  form_.SetEnabled(false);
  Click(*form_.Flat);
  EXPECT_EQ(form_.flat_clicks, 1);
}

TEST_F(QtWindowTest, RadioButtonsFollowTheFormsRules) {
  form_.Show();
  auto& radio1 = dynamic_cast<QRadioButton&>(WidgetOf(*form_.Radio1));
  auto& radio2 = dynamic_cast<QRadioButton&>(WidgetOf(*form_.Radio2));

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
  QTest::mouseRelease(&radio1, Qt::LeftButton, {}, QPoint(8, 60));
  EXPECT_FALSE(radio1.isChecked());
  EXPECT_EQ(form_.radio1_clicks, 0);

  // The space key activates the focused button through the form.
  QTest::keyClick(&radio1, Qt::Key_Space);
  EXPECT_TRUE(form_.Radio1->Checked());
  EXPECT_TRUE(radio1.isChecked());
  EXPECT_FALSE(radio2.isChecked());
  EXPECT_EQ(form_.radio1_clicks, 1);

  // Checked from the program: the widgets follow, nothing fires.
  form_.Radio2->SetChecked(true);
  EXPECT_TRUE(radio2.isChecked());
  EXPECT_FALSE(radio1.isChecked());
  EXPECT_EQ(form_.radio2_clicks, 1);
}

TEST_F(QtWindowTest, GrabShowsColoursWhereTheyBelong) {
  form_.Show();
  QImage image = Grab();
  struct Case {
    const char* name;
    QPoint at;  // in the form's client area
    TColor color;
  };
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
  EXPECT_EQ(Grab().pixelColor(110, 18), Rgb(0xA0A0A0));
}

TEST_F(QtWindowTest, FlatButtonBorderFollowsTheMouse) {
  form_.Show();
  ContainerWidget& top = ContainerOf(*form_.Flat);
  const QPoint corner(70, 4);

  SendMove(top, Middle(*form_.Flat));
  EXPECT_EQ(Grab().pixelColor(corner), Rgb(clWhite));

  SendMove(top, QPoint(190, 110));
  EXPECT_EQ(Grab().pixelColor(corner), Rgb(clNavy));

  SendMove(top, Middle(*form_.Flat));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&top, &leave);
  EXPECT_EQ(Grab().pixelColor(corner), Rgb(clNavy));
}

TEST_F(QtWindowTest, RaisedButtonSinksOnlyWhilePressedUnderThePointer) {
  form_.Show();
  ContainerWidget& top = ContainerOf(*form_.Raised);
  const QPoint corner(100, 2);
  EXPECT_EQ(Grab().pixelColor(corner), Rgb(0xE3E3E3));

  QTest::mousePress(&top, Qt::LeftButton, {}, Middle(*form_.Raised));
  EXPECT_EQ(Grab().pixelColor(corner), Rgb(0xA0A0A0));

  SendMove(top, QPoint(190, 110));  // dragged off: raised again
  EXPECT_EQ(Grab().pixelColor(corner), Rgb(0xE3E3E3));

  SendMove(top, Middle(*form_.Raised));
  EXPECT_EQ(Grab().pixelColor(corner), Rgb(0xA0A0A0));

  QTest::mouseRelease(&top, Qt::LeftButton, {}, Middle(*form_.Raised));
  EXPECT_EQ(Grab().pixelColor(corner), Rgb(0xE3E3E3));
  EXPECT_EQ(form_.raised_clicks, 1);
}

TEST_F(QtWindowTest, HintsOfDrawnElementsResolveUnderThePointer) {
  form_.Show();
  struct Case {
    const char* name;
    QPoint at;  // in the form's client area
    const char* hint;
  };
  const Case cases[] = {
      {"label", {10, 10}, "クリックして現在時刻を取得"},
      {"flat button", {80, 10}, "１時間進める"},
      {"button that does not show its hint", {118, 18}, ""},
      {"bare form", {190, 110}, ""},
      {"bare panel", {130, 100}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(native_.Pointer().HintAt(c.at.x(), c.at.y()), QString::fromUtf8(c.hint));
  }

  // The tooltip event of the container shows it.
  ContainerWidget& top = ContainerOf(*form_.Label);
  QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), top.mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(&top, &help);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QString::fromUtf8("クリックして現在時刻を取得"));
  QToolTip::hideText();

  // Native widgets carry their hint themselves, unless they do not show it.
  EXPECT_EQ(WidgetOf(*form_.Progress).toolTip(), QString::fromUtf8("残り時間の割合"));
  form_.Progress->SetShowHint(false);
  EXPECT_TRUE(WidgetOf(*form_.Progress).toolTip().isEmpty());
}

TEST_F(QtWindowTest, CursorOfDrawnElementsFollowsThePointer) {
  form_.Show();
  ContainerWidget& top = ContainerOf(*form_.Bevel);
  SendMove(top, Middle(*form_.Bevel));
  EXPECT_EQ(top.cursor().shape(), Qt::SizeAllCursor);
  SendMove(top, Middle(*form_.Flat));
  EXPECT_EQ(top.cursor().shape(), Qt::ArrowCursor);

  form_.Edit->SetCursor(TCursor::crSizeAll);
  EXPECT_EQ(WidgetOf(*form_.Edit).cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(QtWindowTest, PropertyChangesReachTheWidgets) {
  form_.Show();
  form_.SetCaption("設定時間になりました！");
  EXPECT_EQ(Top().windowTitle(), QString::fromUtf8("設定時間になりました！"));

  form_.SetColor(clYellow);
  form_.Panel->SetColor(clLime);
  form_.Shape->SetVisible(false);
  QImage image = Grab();
  EXPECT_EQ(image.pixelColor(190, 110), Rgb(clYellow));
  EXPECT_EQ(image.pixelColor(130, 100), Rgb(clLime));
  EXPECT_EQ(image.pixelColor(80, 48), Rgb(clLime));  // where the shape was

  form_.Edit->SetVisible(false);
  EXPECT_TRUE(WidgetOf(*form_.Edit).isHidden());
  form_.Edit->SetText("12");
  EXPECT_EQ(dynamic_cast<QLineEdit&>(WidgetOf(*form_.Edit)).text(), "12");
  form_.Radio2->SetCaption("分");
  EXPECT_EQ(dynamic_cast<QRadioButton&>(WidgetOf(*form_.Radio2)).text(), QString::fromUtf8("分"));
  form_.Panel->SetBounds(2, 44, 130, 60);
  EXPECT_EQ(WidgetOf(*form_.Panel).geometry(), QRect(2, 44, 130, 60));

  form_.SetClientWidth(220);
  form_.SetClientHeight(90);
  EXPECT_EQ(Top().size(), QSize(220, 90));
  EXPECT_EQ(Top().maximumSize(), QSize(220, 90));
  form_.SetLeft(300);
  form_.SetTop(200);
  application_.ProcessMessages();
  EXPECT_EQ(Top().pos(), QPoint(300, 200));
  EXPECT_EQ(form_.Left(), 300);  // our own move does not come back as a user move
  EXPECT_EQ(form_.Top(), 200);

  form_.SetEnabled(false);
  EXPECT_FALSE(Top().isEnabled());
}

TEST_F(QtWindowTest, UserMovesReachTheForm) {
  form_.Show();
  application_.ProcessMessages();
  Top().move(321, 123);  // as the window manager would
  application_.ProcessMessages();
  EXPECT_EQ(form_.Left(), 321);
  EXPECT_EQ(form_.Top(), 123);
}

TEST_F(QtWindowTest, RebuildKeepsTheWindowShownAndInPlace) {
  form_.Show();
  application_.ProcessMessages();
  const QPoint at = Top().pos();
  QWindow* handle = Top().windowHandle();
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(handle->flags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(handle->flags() & Qt::WindowMinimizeButtonHint);

  form_.SetBorderStyle(TBorderStyle::bsNone);
  EXPECT_TRUE(Top().isVisible());
  EXPECT_EQ(Top().windowHandle(), handle);  // the same native window
  EXPECT_TRUE(handle->flags() & Qt::FramelessWindowHint);
  EXPECT_EQ(form_.Native()->FrameExtents(), TFrameExtents{});
  application_.ProcessMessages();
  EXPECT_EQ(Top().pos(), at);

  form_.PlaceInTopmostLayer();
  EXPECT_TRUE(handle->flags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(Top().isVisible());

  // A rebuild forgets the topmost placement unless the style asks for it.
  form_.SetBorderStyle(TBorderStyle::bsDialog);
  EXPECT_FALSE(handle->flags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(handle->flags() & Qt::FramelessWindowHint);
  form_.SetFormStyle(TFormStyle::fsStayOnTop);
  EXPECT_TRUE(handle->flags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(Top().isVisible());
  application_.ProcessMessages();
  EXPECT_EQ(Top().pos(), at);
}

TEST_F(QtWindowTest, FrameExtentsBeforeTheWindowIsShown) {
  EXPECT_EQ(form_.Native()->FrameExtents(), (TFrameExtents{1, 20, 1, 1}));
  EXPECT_EQ(form_.Width(), 202);
  EXPECT_EQ(form_.Height(), 141);
  form_.SetBorderStyle(TBorderStyle::bsNone);
  EXPECT_EQ(form_.Native()->FrameExtents(), TFrameExtents{});
}

TEST_F(QtWindowTest, CloseRequestsGoToTheForm) {
  form_.Show();
  QCloseEvent close;
  form_.SetEnabled(false);
  QApplication::sendEvent(&Top(), &close);
  EXPECT_TRUE(Top().isVisible());
  EXPECT_FALSE(application_.Terminated());

  form_.SetEnabled(true);
  QApplication::sendEvent(&Top(), &close);
  EXPECT_TRUE(Top().isVisible());          // Qt hides nothing by itself
  EXPECT_TRUE(application_.Terminated());  // the main form's close ends the application
}

TEST_F(QtWindowTest, CloseOfAnotherFormHidesIt) {
  auto& second = *application_.CreateForm<QtTestForm>();
  QWidget& top = dynamic_cast<QtWindow&>(*second.Native()).TopLevel();
  second.Show();
  QCloseEvent close;
  QApplication::sendEvent(&top, &close);
  EXPECT_FALSE(second.Visible());
  EXPECT_FALSE(top.isVisible());
  EXPECT_FALSE(application_.Terminated());
}

TEST_F(QtWindowTest, DisabledWindowDoesNotGreyItsRadioButtons) {
  form_.Show();
  auto& radio = WidgetOf(*form_.Radio1);
  QImage before = radio.grab().toImage();
  form_.SetEnabled(false);
  EXPECT_EQ(radio.grab().toImage(), before);
  form_.SetEnabled(true);
  form_.Radio1->SetEnabled(false);  // its own state does
  EXPECT_NE(radio.grab().toImage(), before);
}

}  // namespace
}  // namespace kirametoro
