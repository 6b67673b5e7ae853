// The floor of the benchmark: the least a Qt Widgets program of the main window's size does with
// the same timer schedule. One label shows the time, refreshed every 500 ms; a click on it arms
// a 100 ms timer with nothing to do, as the alarm check is armed while a countdown runs. With
// --taskbar-text it also writes the time into its window title and icon name while armed, as
// the program writes the remaining time there for the taskbar (through Qt, which writes three of
// the program's four names: not WM_ICON_NAME). Not --title: Qt takes that for its own option.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

namespace {

class FloorLabel : public QLabel {
 public:
  explicit FloorLabel(bool titled) : titled_(titled) {
    setWindowTitle(QStringLiteral("floor"));
    setFixedSize(223, 71);
    setAlignment(Qt::AlignCenter);
    Refresh();
    // Precise, as the program's timers are: coarse ones may be up to 5 % off.
    display_.setTimerType(Qt::PreciseTimer);
    connect(&display_, &QTimer::timeout, this, &FloorLabel::Refresh);
    display_.start(500);
    check_.setTimerType(Qt::PreciseTimer);
    connect(&check_, &QTimer::timeout, [] {});
  }

 protected:
  void mousePressEvent(QMouseEvent* /*event*/) override { check_.start(100); }

 private:
  void Refresh() {
    const QString now = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    setText(now);
    // Qt writes a title or icon name only when it differs: once a second, as the program's.
    if (titled_ && check_.isActive()) {
      setWindowTitle(now);
      setWindowIconText(now);
    }
  }

  bool titled_;
  QTimer display_;
  QTimer check_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FloorLabel label(QApplication::arguments().contains(QStringLiteral("--taskbar-text")));
  label.show();
  return app.exec();
}
