#include "toolkit/qt/qt_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "toolkit/qt/qt_window_fixture.h"

namespace kirametoro {
namespace {

TEST_F(QtWindowTest, SpeedButtonClicks) {
  form_.Show();
  // Flat is drawn rather than a widget, so presses go to its container, which has to work out the
  // element from the point.
  ContainerWidget& top = ContainerOf(*form_.Flat);

  Click(*form_.Flat);
  EXPECT_EQ(form_.flat_clicks, 1);

  // Pressed on the button, released elsewhere: no click.
  QTest::mousePress(&top, Qt::LeftButton, {}, Middle(*form_.Flat));
  // (190, 110) is bare form, as the hint cases below show, so the release lands on no element.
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

  // Disabling the element alone is enough: the click still reaches the container, but the count
  // stays at 1.
  form_.Raised->SetEnabled(false);
  Click(*form_.Raised);
  EXPECT_EQ(form_.raised_clicks, 1);

  // A disabled form (a modal form above it) takes no clicks.
  form_.SetEnabled(false);
  Click(*form_.Flat);
  EXPECT_EQ(form_.flat_clicks, 1);
}

TEST_F(QtWindowTest, FlatButtonBorderFollowsTheMouse) {
  form_.Show();
  ContainerWidget& top = ContainerOf(*form_.Flat);
  // A pixel of the button's border: white while the pointer is over the button, navy otherwise.
  const QPoint corner(70, 4);

  SendMove(top, Middle(*form_.Flat));
  EXPECT_EQ(Grab().pixelColor(corner), Rgb(clWhite));

  SendMove(top, QPoint(190, 110));
  EXPECT_EQ(Grab().pixelColor(corner), Rgb(clNavy));

  SendMove(top, Middle(*form_.Flat));
  // A leave event carries no position. Without handling it, a pointer that went straight from the
  // button out of the container would leave the border drawn.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&top, &leave);
  EXPECT_EQ(Grab().pixelColor(corner), Rgb(clNavy));
}

TEST_F(QtWindowTest, RaisedButtonSinksOnlyWhilePressedUnderThePointer) {
  form_.Show();
  ContainerWidget& top = ContainerOf(*form_.Raised);
  // A pixel of the button's edge, 0xE3E3E3 while raised and 0xA0A0A0 while sunk.
  const QPoint corner(100, 2);
  EXPECT_EQ(Grab().pixelColor(corner), Rgb(0xE3E3E3));

  QTest::mousePress(&top, Qt::LeftButton, {}, Middle(*form_.Raised));
  EXPECT_EQ(Grab().pixelColor(corner), Rgb(0xA0A0A0));

  SendMove(top, QPoint(190, 110));  // dragged off: raised again
  EXPECT_EQ(Grab().pixelColor(corner), Rgb(0xE3E3E3));

  // SendMove reports no button held, so sinking again relies on the press remembered from the
  // earlier event, not on the move's own button state.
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

  // A native element's widget asks the form too, and keeps no tooltip of its own.
  QWidget& bar = WidgetOf(*form_.Progress);
  const auto ask_bar = [&bar] {  // whether a hint took the request
    QHelpEvent request(QEvent::ToolTip, QPoint(2, 2), bar.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&bar, &request);
    return request.isAccepted();
  };
  EXPECT_TRUE(ask_bar());
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QString::fromUtf8("残り時間の割合"));
  EXPECT_TRUE(bar.toolTip().isEmpty());
  QToolTip::hideText();
  form_.Progress->SetShowHint(false);
  EXPECT_FALSE(ask_bar());
}

TEST_F(QtWindowTest, CursorOfDrawnElementsFollowsThePointer) {
  form_.Show();
  // A drawn element has no widget to hold a cursor, so the container's cursor must change with
  // each move from one element to the next.
  ContainerWidget& top = ContainerOf(*form_.Bevel);
  SendMove(top, Middle(*form_.Bevel));
  EXPECT_EQ(top.cursor().shape(), Qt::SizeAllCursor);
  SendMove(top, Middle(*form_.Flat));
  EXPECT_EQ(top.cursor().shape(), Qt::ArrowCursor);

  // The edit box has its own widget, so its cursor is set there at once, with no mouse move
  // needed.
  form_.Edit->SetCursor(TCursor::crSizeAll);
  EXPECT_EQ(WidgetOf(*form_.Edit).cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(QtWindowTest, UserMovesReachTheForm) {
  form_.Show();
  // Lets the events of the showing settle first, so that the position read below comes from the
  // move.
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
  // The handle is dereferenced from here on, so a null one must end the test.
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(handle->flags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(handle->flags() & Qt::WindowMinimizeButtonHint);

  // Changing a shown widget's window flags in Qt hides it, so a rebuild has to show it again and
  // keep its native window and position.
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
  // Here the style itself asks for the topmost layer, so the rebuild sets the flag without a call
  // to PlaceInTopmostLayer.
  form_.SetFormStyle(TFormStyle::fsStayOnTop);
  EXPECT_TRUE(handle->flags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(Top().isVisible());
  application_.ProcessMessages();
  EXPECT_EQ(Top().pos(), at);
}

TEST_F(QtWindowTest, FrameExtentsBeforeTheWindowIsShown) {
  EXPECT_EQ(form_.Native()->FrameExtents(), (TFrameExtents{1, 20, 1, 1}));
  // The form's size includes the frame: 202 is 200 plus 1 on each side, and 141 is 120 plus 20
  // above and 1 below.
  EXPECT_EQ(form_.Width(), 202);
  EXPECT_EQ(form_.Height(), 141);
  form_.SetBorderStyle(TBorderStyle::bsNone);
  EXPECT_EQ(form_.Native()->FrameExtents(), TFrameExtents{});
}

TEST_F(QtWindowTest, CloseRequestsGoToTheForm) {
  QCloseEvent close;
  QApplication::sendEvent(&Top(), &close);  // hidden: nothing to close
  EXPECT_FALSE(application_.Terminated());

  form_.Show();
  form_.SetEnabled(false);  // as under a modal window: the main form's close still ends it
  QApplication::sendEvent(&Top(), &close);
  EXPECT_TRUE(Top().isVisible());          // Qt hides nothing by itself
  EXPECT_TRUE(application_.Terminated());  // the main form's close ends the application
}

// The session manager ends the session with QEvent::Quit to the application (XSMP's "die"):
// a modal showing ends without its close handler, and the application is told to end.
TEST_F(QtWindowTest, TheSessionsEndEndsAModalShowingWithoutItsCloseHandler) {
  auto& second = *application_.CreateForm<QtTestForm>();
  int closes = 0;
  second.OnClose = [&closes](TObject* /*sender*/, TCloseAction& /*action*/) { ++closes; };
  form_.Show();
  QTimer::singleShot(0, qApp, [] {
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
  });
  EXPECT_EQ(second.ShowModal(), mrCancel);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(application_.Terminated());
  EXPECT_FALSE(second.Visible());
}

TEST_F(QtWindowTest, CloseOfAnotherFormHidesIt) {
  // The fixture created its form first, which makes that one the main form; closing this second
  // one must not end the application.
  auto& second = *application_.CreateForm<QtTestForm>();
  QWidget& top = dynamic_cast<QtWindow&>(*second.Native()).TopLevel();
  second.Show();
  QCloseEvent close;
  QApplication::sendEvent(&top, &close);
  EXPECT_FALSE(second.Visible());
  EXPECT_FALSE(top.isVisible());
  EXPECT_FALSE(application_.Terminated());
}

}  // namespace
}  // namespace kirametoro
