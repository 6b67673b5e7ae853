#include "toolkit/qt/qt_platform.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/qt/qt_look.h"
#include "toolkit/qt/qt_test_form.h"
#include "toolkit/qt/qt_window.h"

namespace kirametoro {
namespace {

TEST(QtLookTest, FontFacesResolveToFontsWithTheProgramsGlyphs) {
  QtPlatform platform;  // installs the substitutions
  struct Case {
    const char* face;
    const char* family;
  };
  const Case cases[] = {{kGothic, "IPAGothic"}, {kPGothic, "IPAPGothic"}};
  const QString text = QString::fromUtf8("キラメトロ（待機中）▲▼■◎時刻設定になりました！");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    QFont font = ToQFont({c.face, 19, clTeal, true});
    QFontInfo info(font);
    EXPECT_EQ(info.family(), QString::fromLatin1(c.family));
    EXPECT_EQ(info.pixelSize(), 19);
    EXPECT_TRUE(info.bold());
    QFontMetrics metrics(font);
    for (QChar ch : text) EXPECT_TRUE(metrics.inFont(ch)) << QString(ch).toStdString();
  }
}

TEST(QtLookTest, SystemColoursResolve) {
  EXPECT_EQ(ToQColor(clWindowText), QColor(Qt::black));
  EXPECT_EQ(ToQColor(clBtnFace), QColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(ToQColor(clTeal), QColor(0x00, 0x80, 0x80));
  EXPECT_EQ(ColorName(clNavy), "#000080");
}

TEST(QtPlatformTest, LocalClockMatchesQtsLocalTime) {
  QtPlatform platform;
  QDateTime before = QDateTime::currentDateTime();
  ClockReading reading = platform.ReadLocalClock();
  QDateTime read(
      QDate(reading.date.year, reading.date.month, reading.date.day),
      QTime(reading.time.hour, reading.time.minute, reading.time.second, reading.time.millisecond));
  EXPECT_LE(std::abs(before.msecsTo(read)), 1000);
}

TEST(QtPlatformTest, TimerTicksThroughTheLoopUntilDone) {
  QtPlatform platform;
  int ticks = 0;
  auto timer = platform.Timers().Create([&] { ++ticks; });
  timer->Start(0);  // due at every pass of the loop: no real time to wait for
  platform.RunUntil([&] { return ticks >= 3; });
  int seen = ticks;
  timer->Stop();
  platform.ProcessMessages();
  EXPECT_EQ(ticks, seen);
  EXPECT_FALSE(platform.QuitPosted());
}

TEST(QtPlatformTest, ProcessMessagesDeliversADueTick) {
  QtPlatform platform;
  int ticks = 0;
  auto timer = platform.Timers().Create([&] { ++ticks; });
  timer->Start(0);
  platform.ProcessMessages();
  EXPECT_GE(ticks, 1);
}

// The first tick runs a loop of its own in which the same timer ticks again (Qt would hold a
// QTimer's timeouts back there); that tick ends the application.
TEST(QtPlatformTest, TicksReenterAndQuitEndsEveryNestedLoop) {
  QtPlatform platform;
  int ticks = 0;
  bool inner_returned = false;
  auto timer = platform.Timers().Create([&] {
    if (++ticks == 1) {
      platform.RunUntil([] { return false; });  // a modal loop that never finishes by itself
      inner_returned = true;
    } else {
      platform.PostQuit();
    }
  });
  timer->Start(0);
  platform.RunUntil([] { return false; });
  EXPECT_TRUE(inner_returned);
  EXPECT_TRUE(platform.QuitPosted());
  // A loop entered after the quit returns at once.
  platform.RunUntil([] { return false; });
}

// Timers due together tick in one pass; a handler there may delete any of them, its own included.
TEST(QtPlatformTest, HandlersMayDeleteTimersDueWithTheirs) {
  QtPlatform platform;
  std::unique_ptr<QueuedTimer> first;
  std::unique_ptr<QueuedTimer> second;
  int ticks = 0;
  auto delete_both = [&] {
    ++ticks;
    first.reset();
    second.reset();
  };
  first = platform.Timers().Create(delete_both);
  second = platform.Timers().Create(delete_both);
  first->Start(0);
  second->Start(0);
  platform.ProcessMessages();
  platform.ProcessMessages();
  EXPECT_EQ(ticks, 1);
}

// A tick held back three periods by a busy handler is one tick, and the period starts afresh from
// it: the next comes a full period later, not at once.
TEST(QtPlatformTest, AHeldBackTickRestartsThePeriod) {
  QtPlatform platform;
  constexpr int kPeriodMs = 50;
  std::vector<qint64> ticks;
  QElapsedTimer clock;
  clock.start();
  auto timer = platform.Timers().Create([&] {
    ticks.push_back(clock.elapsed());
    if (ticks.size() == 1) QThread::msleep(3 * kPeriodMs);
  });
  timer->Start(kPeriodMs);
  platform.RunUntil([&] { return ticks.size() >= 3; });
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_GE(ticks[1] - ticks[0], 3 * kPeriodMs);
  EXPECT_GE(ticks[2] - ticks[1], kPeriodMs - 1);
}

// A period that divides a second ticks just after each half second of the wall clock, on the
// real clocks and loop: never before it, and (on the least late of a few ticks, since a loaded
// machine may be late) within a few milliseconds after it.
TEST(QtPlatformTest, TicksJustAfterTheWallClocksHalfSecond) {
  QtPlatform platform;
  std::vector<long> past_half_second;
  auto timer = platform.Timers().Create([&] {
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    past_half_second.push_back(wall.tv_nsec / 1'000'000 % 500);
  });
  timer->Start(500);
  platform.RunUntil([&] { return past_half_second.size() >= 4; });
  std::string seen;
  for (long ms : past_half_second) seen += std::to_string(ms) + " ";
  for (long ms : past_half_second) EXPECT_GE(ms, 1) << seen;
  EXPECT_LT(*std::min_element(past_half_second.begin(), past_half_second.end()), 40) << seen;
}

TEST(QtPlatformTest, ApplicationTitleIsTheMainWindowsIconName) {
  QtPlatform platform;
  TApplication application(platform);
  application.SetTitle("Timer(待機中)");
  auto& main_form = *application.CreateForm<testing::QtTestForm>();
  auto& other_form = *application.CreateForm<testing::QtTestForm>();
  QWidget& main_top = dynamic_cast<QtWindow&>(*main_form.Native()).TopLevel();
  QWidget& other_top = dynamic_cast<QtWindow&>(*other_form.Native()).TopLevel();
  EXPECT_EQ(main_top.windowIconText(), QString::fromUtf8("Timer(待機中)"));
  EXPECT_TRUE(other_top.windowIconText().isEmpty());

  application.SetTitle("00:05:00");
  EXPECT_EQ(platform.ApplicationTitle(), "00:05:00");
  EXPECT_EQ(main_top.windowIconText(), "00:05:00");
  EXPECT_EQ(main_top.windowTitle(), QString::fromUtf8("キラメトロ（待機中）"));  // untouched
}

}  // namespace
}  // namespace kirametoro
