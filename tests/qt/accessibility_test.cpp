// What a screen reader finds in the program's real windows, through Qt's accessibility
// interfaces on the offscreen platform.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alarm_window/unit2.h"
#include "main_window/unit1.h"
#include "toolkit/application.h"
#include "toolkit/qt/qt_platform.h"
#include "toolkit/qt/qt_window.h"

namespace kirametoro {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QWidget& TopLevelOf(const TForm& form) { return static_cast<QtWindow*>(form.Native())->TopLevel(); }

void CollectTree(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& all) {
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(node->indexOfChild(child), i);
    EXPECT_EQ(child->parent(), node);
    all.push_back(child);
    CollectTree(child, all);
  }
}

// Every object below the window, depth first.
std::vector<QAccessibleInterface*> Tree(const TForm& form) {
  std::vector<QAccessibleInterface*> all;
  CollectTree(QAccessible::queryAccessibleInterface(&TopLevelOf(form)), all);
  return all;
}

std::vector<QAccessibleInterface*> Named(const TForm& form, const std::string& name) {
  std::vector<QAccessibleInterface*> found;
  for (QAccessibleInterface* node : Tree(form)) {
    if (node->text(QAccessible::Name) == Q(name)) found.push_back(node);
  }
  return found;
}

QAccessibleInterface* One(const TForm& form, const std::string& name) {
  std::vector<QAccessibleInterface*> found = Named(form, name);
  EXPECT_EQ(found.size(), 1u) << name;
  return found.empty() ? nullptr : found.front();
}

// The element's rectangle on the screen, from its place in the form's client area.
QRect ScreenRect(const TControl& element) {
  TRect rect = element.ClientRect();
  return QRect(TopLevelOf(element.Owner()).mapToGlobal(QPoint(rect.left, rect.top)),
               QSize(rect.width, rect.height));
}

void Press(QAccessibleInterface* node) {
  ASSERT_NE(node->actionInterface(), nullptr);
  node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
}

// The program's two windows, as RunProgram makes them, with the main window shown.
class AccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application = std::make_unique<TApplication>(platform);
    application->SetTitle(kIdleTitle);
    Form1 = application->CreateForm<TForm1>();
    Form2 = application->CreateForm<TForm2>();
    Form1->Show();
    platform.ProcessMessages();
  }
  void TearDown() override {
    application.reset();
    Form1 = nullptr;
    Form2 = nullptr;
  }

  QtPlatform platform;
  std::unique_ptr<TApplication> application;
};

TEST_F(AccessibilityTest, EveryControlHasANameADescriptionARoleAndItsPlace) {
  TForm1& f = *Form1;
  struct Case {
    const TControl* element;
    const char* name;
    QAccessible::Role role;
  };
  const Case cases[] = {
      {f.SpeedButton8, "時を大きく上げる", QAccessible::Button},
      {f.SpeedButton7, "時を大きく下げる", QAccessible::Button},
      {f.SpeedButton1, "時を上げる", QAccessible::Button},
      {f.SpeedButton3, "時を下げる", QAccessible::Button},
      {f.SpeedButton5, "分を大きく上げる", QAccessible::Button},
      {f.SpeedButton6, "分を大きく下げる", QAccessible::Button},
      {f.SpeedButton2, "分を上げる", QAccessible::Button},
      {f.SpeedButton4, "分を下げる", QAccessible::Button},
      {f.Label1, "設定", QAccessible::EditableText},
      {f.Label2, "時計", QAccessible::Button},
      {f.Button1, "開始", QAccessible::Button},
      {f.RadioButton1, "時刻", QAccessible::RadioButton},
      {f.RadioButton2, "時間", QAccessible::RadioButton},
      {f.SpeedButton9, "停止", QAccessible::Button},
      {f.Bevel1, "残り時間", QAccessible::EditableText},
      {f.ProgressBar1, "残り時間の割合", QAccessible::ProgressBar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* node = One(f, c.name);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), c.role);
    EXPECT_FALSE(node->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(node->text(QAccessible::Description), Q(AccessibleNodeOf(*c.element).description));
    // The clock display covers its seconds label too, the set time its four cells.
    if (c.element != f.Label2 && c.element != f.Label1) {
      EXPECT_EQ(node->rect(), ScreenRect(*c.element));
    }
  }
  EXPECT_EQ(One(f, "時計")->rect(), ScreenRect(*f.Label2).united(ScreenRect(*f.Label3)));
  // The set time is one value, read-only text and nothing that is typed into; the cells are
  // no objects of their own.
  QAccessibleInterface* set_time = One(f, "設定");
  EXPECT_EQ(set_time->text(QAccessible::Value), Q(AccessibleNodeOf(*f.Label1).value));
  EXPECT_TRUE(set_time->state().readOnly);
  EXPECT_FALSE(set_time->state().editable);
  EXPECT_TRUE(set_time->rect().contains(ScreenRect(*f.Edit1).united(ScreenRect(*f.Edit4))));
  for (QAccessibleInterface* node : Tree(f)) {
    EXPECT_FALSE(node->state().editable && node->state().readOnly)
        << node->text(QAccessible::Name).toStdString();
  }

  // The two stop buttons of the alarm window, at its two edges.
  std::vector<QAccessibleInterface*> stops = Named(*Form2, "アラームを止める");
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[0]->text(QAccessible::Description), "鳴り止め");
  EXPECT_EQ(stops[0]->role(), QAccessible::Button);
  EXPECT_EQ(stops[0]->rect(), ScreenRect(*Form2->SpeedButton1));
  EXPECT_EQ(stops[1]->rect(), ScreenRect(*Form2->SpeedButton2));

  // Nothing unnamed among the drawn objects: decorations stay out of the tree.
  for (const TForm* form : {static_cast<const TForm*>(Form1), static_cast<const TForm*>(Form2)}) {
    for (QAccessibleInterface* node : Tree(*form)) {
      if (node->object() == nullptr) {
        EXPECT_FALSE(node->text(QAccessible::Name).isEmpty());
      }
    }
  }
}

TEST_F(AccessibilityTest, DescriptionsFollowTheModeAndTheClockReadsItsTime) {
  TForm1& f = *Form1;
  QAccessibleInterface* hour_up = One(f, "時を上げる");
  EXPECT_EQ(hour_up->text(QAccessible::Description), "時刻を１時間進める");
  QAccessibleInterface* clock = One(f, "時計");
  EXPECT_EQ(clock->text(QAccessible::Value), Q(f.Label2->Caption() + f.Label3->Caption()));
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$")
                  .match(clock->text(QAccessible::Value))
                  .hasMatch())
      << clock->text(QAccessible::Value).toStdString();

  Press(One(f, "時間"));
  EXPECT_TRUE(f.RadioButton2->Checked());
  EXPECT_EQ(hour_up->text(QAccessible::Description), "時間を１時間増やす");
  EXPECT_EQ(clock->text(QAccessible::Description), "クリックして設定時間をクリア");
  EXPECT_TRUE(One(f, "時間")->state().checked);
  EXPECT_FALSE(One(f, "時刻")->state().checked);
}

TEST_F(AccessibilityTest, PressActionsWorkOnlyOnWhatCanBeSeen) {
  TForm1& f = *Form1;
  f.RadioButton2->SetChecked(true, AllowCallback::Yes);  // duration mode: starts at 00:00
  // The strip lies under the setting panel: its objects are hidden and take no press.
  QAccessibleInterface* stop = One(f, "停止");
  QAccessibleInterface* strip = One(f, "残り時間");
  EXPECT_TRUE(stop->state().invisible);
  EXPECT_TRUE(strip->state().invisible);
  Press(stop);
  EXPECT_EQ(f.Button1->Tag(), 0) << "a hidden stop button started the timer";

  Press(One(f, "分を上げる"));
  Press(One(f, "分を上げる"));
  Press(One(f, "時を上げる"));
  EXPECT_EQ(f.Edit4->Text(), "2");
  EXPECT_EQ(f.Edit2->Text(), "1");
  EXPECT_EQ(One(f, "設定")->text(QAccessible::Value), "01時間02分");
  // What lies under a point is what a click there would hit.
  QPoint at = ScreenRect(*f.SpeedButton2).center();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&TopLevelOf(f));
  QAccessibleInterface* panel = window->childAt(at.x(), at.y());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->childAt(at.x(), at.y()), One(f, "分を上げる"));
}

TEST_F(AccessibilityTest, TheStripReadsOutTheCountdown) {
  TForm1& f = *Form1;
  f.RadioButton2->SetChecked(true, AllowCallback::Yes);
  Press(One(f, "時を上げる"));
  Press(One(f, "開始"));
  ASSERT_EQ(f.Button1->Tag(), 1) << "the start action did not start the timer";

  QAccessibleInterface* strip = One(f, "残り時間");
  QAccessibleInterface* stop = One(f, "停止");
  EXPECT_FALSE(strip->state().invisible);
  EXPECT_FALSE(stop->state().invisible);
  QString value = strip->text(QAccessible::Value);
  EXPECT_EQ(value, Q(f.Label5->Caption() + f.Label6->Caption()));
  EXPECT_TRUE(value == "00:59:59" || value == "01:00:00") << value.toStdString();
  EXPECT_TRUE(One(f, "時を上げる")->state().disabled);
  QPoint at = ScreenRect(*f.SpeedButton9).center();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&TopLevelOf(f))->childAt(at.x(), at.y()), stop);

  Press(stop);
  EXPECT_EQ(f.Button1->Tag(), 0) << "the stop action did not stop the timer";
  EXPECT_TRUE(One(f, "停止")->state().invisible);
}

// What a listening screen reader is told, in the order it is told.
struct Heard {
  QAccessible::Event type;
  QString name;
  QAccessible::State state;
};
bool HeardOf(const std::vector<Heard>& events, QAccessible::Event type, const QString& name) {
  return std::any_of(events.begin(), events.end(),
                     [&](const Heard& h) { return h.type == type && h.name == name; });
}

// Runs the event loop until `done` holds, for at most three seconds.
bool Await(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 3000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return done();
}

class ListeningTest : public AccessibilityTest {
 protected:
  void SetUp() override {
    AccessibilityTest::SetUp();
    platform.SetAccessibilityListener([this](QAccessibleEvent& event) {
      QAccessibleInterface* iface = event.accessibleInterface();
      if (iface != nullptr) {
        events.push_back({event.type(), iface->text(QAccessible::Name), iface->state()});
      }
    });
  }
  std::vector<Heard> events;
};

TEST_F(ListeningTest, TheStartTheCountdownAndTheAlarmAreAnnouncedAndNothingStaysStale) {
  TForm1& f = *Form1;
  // The bar lies under the setting panel while idle.
  EXPECT_TRUE(One(f, "残り時間の割合")->state().invisible);
  f.RadioButton2->SetChecked(true, AllowCallback::Yes);
  Press(One(f, "分を上げる"));
  Press(One(f, "開始"));
  ASSERT_EQ(f.Button1->Tag(), 1);
  ASSERT_TRUE(Await([&] { return HeardOf(events, QAccessible::Focus, "残り時間"); }));
  // The strip's objects were read hidden while idle: each is told it shows now.
  for (const char* name : {"停止", "残り時間"}) {
    EXPECT_TRUE(HeardOf(events, QAccessible::ObjectShow, name)) << name;
  }
  QAccessibleInterface* strip = One(f, "残り時間");
  ASSERT_NE(strip->textInterface(), nullptr);
  QAccessibleTextInterface& time = *strip->textInterface();
  EXPECT_EQ(time.text(0, time.characterCount()), Q(f.Label5->Caption() + f.Label6->Caption()));
  // A reader splits the text by its attribute runs: one run must cover all of it.
  int run_start = -1;
  int run_end = -1;
  time.attributes(3, &run_start, &run_end);
  EXPECT_EQ(run_start, 0);
  EXPECT_EQ(run_end, time.characterCount());
  EXPECT_FALSE(One(f, "残り時間の割合")->state().invisible);
  // The bar's value is read in the countdown's seconds, whatever the widget is told to draw.
  QAccessibleValueInterface* share = One(f, "残り時間の割合")->valueInterface();
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->maximumValue().toInt(), f.ProgressBar1->Max());
  EXPECT_EQ(share->currentValue().toInt(), f.ProgressBar1->Position());
  EXPECT_EQ(share->minimumValue().toInt(), 0);
  EXPECT_TRUE(One(f, "時を上げる")->state().invisible);
  events.clear();
  // The remaining time changes every second; it is told at a reader's pace, not at each tick.
  QElapsedTimer ticking;
  ticking.start();
  while (ticking.elapsed() < 1500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(HeardOf(events, QAccessible::TextUpdated, "残り時間"));
  // Qt drops a value change of an object without a value interface.
  EXPECT_FALSE(HeardOf(events, QAccessible::ValueChanged, "残り時間"));
  EXPECT_FALSE(HeardOf(events, QAccessible::ValueChanged, "時計"));

  // The alarm: an alert named by its message, the screen reader's focus on its first ■.
  const std::string message = "設定時間（00時間01分）が経過しました！";
  Form2->SetCaption(message);
  events.clear();
  bool announced = false;
  QTimer::singleShot(0, [&] {
    announced = Await([&] { return HeardOf(events, QAccessible::Focus, "アラームを止める"); });
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&TopLevelOf(*Form2));
    EXPECT_EQ(window->role(), QAccessible::AlertMessage);
    EXPECT_EQ(window->text(QAccessible::Name), Q(message));
    EXPECT_TRUE(window->state().modal);
    std::vector<QAccessibleInterface*> stops = Named(*Form2, "アラームを止める");
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_TRUE(stops[0]->state().focused);
    EXPECT_FALSE(stops[1]->state().focused);
    Press(stops[1]);
  });
  Form2->ShowModal();
  EXPECT_TRUE(announced) << "the alarm's stop button never took the screen reader's focus";
  EXPECT_EQ(f.Button1->Tag(), 0);
  ASSERT_TRUE(Await([&] { return HeardOf(events, QAccessible::ObjectHide, "停止"); }));
  EXPECT_TRUE(HeardOf(events, QAccessible::ObjectShow, "時を上げる"));
  EXPECT_TRUE(One(f, "停止")->state().invisible);
  // The focus comes back to the panel's checked mode, which the keys work on; never to a step
  // button, which takes no keyboard focus.
  auto focus = std::find_if(events.rbegin(), events.rend(),
                            [](const Heard& h) { return h.type == QAccessible::Focus; });
  ASSERT_NE(focus, events.rend());
  EXPECT_EQ(focus->name, "時間");
  EXPECT_EQ(f.Input().Focused(), f.RadioButton2);
}

}  // namespace
}  // namespace kirametoro
