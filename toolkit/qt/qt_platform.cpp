#include "toolkit/qt/qt_platform.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QImage>
#include <QMetaObject>
#include <QScreen>
#include <ctime>
#include <stdexcept>
#include <utility>

#include "resources/pictures.h"
#include "toolkit/paint/text_layout.h"
#include "toolkit/qt/qt_accessible.h"
#include "toolkit/qt/qt_look.h"
#include "toolkit/qt/qt_timer.h"
#include "toolkit/qt/qt_window.h"
#include "toolkit/qt/qt_x11.h"

namespace kirametoro {

namespace {

QIcon IconOf(const Picture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) image.setPixel(x, y, picture.At(x, y));
  }
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

// The session manager's end of the session (XSMP's "die") reaches the program as QEvent::Quit,
// as QCoreApplication::quit() does. Qt would first try to close every window, which the forms
// take as their users' closes; the application is told to end instead, as every loop sees.
class QuitWatcher : public QObject {
 public:
  explicit QuitWatcher(std::function<void()> quit) : quit_(std::move(quit)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != qApp || event->type() != QEvent::Quit) return false;
    quit_();
    return true;
  }

 private:
  std::function<void()> quit_;
};

QtPlatform::QtPlatform() {
  if (qApp == nullptr) throw std::logic_error("QtPlatform needs a QApplication");
  timers_ = std::make_unique<QtTimerHost>();
  InstallFontSubstitutions();
  // Windows are closed, hidden and ended by the toolkit; Qt must not quit on its own.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(IconOf(ApplicationIcon()));
  InstallAccessibility();
  reports_frames_ = X11WindowManagerReportsFrames();
  X11WindowReports reports;
  if (reports_frames_) {
    reports.frame_changed = [this](WId id) {
      if (QtWindow* window = WindowOf(id)) window->FrameChangedByWindowManager();
    };
  }
  reports.destroyed = [this](WId id) {
    if (QtWindow* window = WindowOf(id)) window->DestroyedByOtherProgram();
  };
  reports.close_requested = [this](WId id) {
    QtWindow* window = WindowOf(id);
    if (window != nullptr) window->CloseRequestedByWindowManager();
    return window != nullptr;
  };
  window_watcher_ = WatchX11Windows(std::move(reports));
  if (window_watcher_) qApp->installNativeEventFilter(window_watcher_.get());
  WatchScreens();
  quit_watcher_ = std::make_unique<QuitWatcher>([this] { PostQuit(); });
  qApp->installEventFilter(quit_watcher_.get());
}

QtPlatform::~QtPlatform() {
  if (qApp != nullptr) qApp->removeEventFilter(quit_watcher_.get());
  if (window_watcher_ && qApp != nullptr) qApp->removeNativeEventFilter(window_watcher_.get());
}

ClockReading QtPlatform::ReadLocalClock() {
  timespec now{};
  // Seconds and milliseconds come from this one reading, so they cannot straddle a change of
  // second.
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  ClockReading reading;
  // tm_year counts from 1900 and tm_mon from 0: 124 and 0 become January 2024.
  reading.date.year = static_cast<std::uint16_t>(local.tm_year + 1900);
  reading.date.month = static_cast<std::uint16_t>(local.tm_mon + 1);
  reading.date.day = static_cast<std::uint16_t>(local.tm_mday);
  reading.time.hour = static_cast<std::uint16_t>(local.tm_hour);
  reading.time.minute = static_cast<std::uint16_t>(local.tm_min);
  // tm_sec may be 60 in a leap second; it is reported as 59.
  reading.time.second = static_cast<std::uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
  reading.time.millisecond = static_cast<std::uint16_t>(now.tv_nsec / 1000000);
  return reading;
}

std::unique_ptr<NativeWindow> QtPlatform::CreateNativeWindow(TForm& form,
                                                             const TCreateParams& params) {
  return std::make_unique<QtWindow>(*this, form, params);
}

TimerQueue& QtPlatform::Timers() { return timers_->Queue(); }

void QtPlatform::DispatchWaiting() { QCoreApplication::processEvents(); }

void QtPlatform::WaitAndDispatch(bool outermost) {
  // Sleeps until there is something to handle; WakeUp() ends the sleep.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // Outside QEventLoop::exec() nothing deletes objects that Qt (tooltips, for one) marked with
  // deleteLater(); the outermost loop does it, where no handler is on the stack.
  if (outermost) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtPlatform::WakeUp() {
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

std::vector<TMonitor> QtPlatform::Monitors() {
  std::vector<TMonitor> monitors;
  QScreen* primary = QGuiApplication::primaryScreen();
  for (QScreen* screen : QGuiApplication::screens()) {
    QRect at = screen->geometry();
    monitors.push_back({{at.x(), at.y(), at.width(), at.height()}, screen == primary});
  }
  return monitors;
}

void QtPlatform::WatchScreens() {
  for (QScreen* screen : QGuiApplication::screens()) WatchScreen(screen);
  QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, [this](QScreen* screen) {
    WatchScreen(screen);
    ScheduleMonitorsChanged();
  });
  QObject::connect(qApp, &QGuiApplication::screenRemoved, qApp,
                   [this](QScreen* /*screen*/) { ScheduleMonitorsChanged(); });
  QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, qApp,
                   [this](QScreen* /*screen*/) { ScheduleMonitorsChanged(); });
}

void QtPlatform::WatchScreen(QScreen* screen) {
  QObject::connect(screen, &QScreen::geometryChanged, qApp,
                   [this](const QRect& /*geometry*/) { ScheduleMonitorsChanged(); });
}

void QtPlatform::ScheduleMonitorsChanged() {
  // A new layout arrives as several signals (a screen removed, another resized, the primary
  // moved): the windows are placed once, on the whole of it.
  if (std::exchange(monitors_change_pending_, true)) return;
  QMetaObject::invokeMethod(
      qApp,
      [this] {
        monitors_change_pending_ = false;
        MonitorsChanged();
      },
      Qt::QueuedConnection);
}

TSize QtPlatform::MeasureText(const std::string& text, const TFont& font) {
  // Shaped once per text and face: an auto-size label is measured at each change of its caption
  // (the strip's marker and seconds), and drawn from the same shaping.
  return MeasureLine(texts_, font, text);
}

void QtPlatform::SetApplicationTitle(const std::string& title) {
  title_ = title;
  // Before the main window exists the title is just kept; WindowCreated applies it.
  if (main_window_ != nullptr) main_window_->SetIconName(QString::fromStdString(title_));
}

void QtPlatform::WindowCreated(QtWindow& window) {
  windows_.push_back(&window);
  if (!window.IsMain()) return;
  main_window_ = &window;
  if (!title_.empty()) window.SetIconName(QString::fromStdString(title_));
}

void QtPlatform::WindowDestroyed(QtWindow& window) {
  // From here on WindowOf can no longer return this window, so a late report about it finds
  // nothing.
  std::erase(windows_, &window);
  if (main_window_ == &window) main_window_ = nullptr;
}

QtWindow* QtPlatform::WindowOf(WId window_id) const {
  for (QtWindow* window : windows_) {
    // internalWinId() only reads the id, whereas winId() would create a native window for a widget
    // that has none yet.
    if (window->TopLevel().internalWinId() == window_id) return window;
  }
  return nullptr;
}

}  // namespace kirametoro
