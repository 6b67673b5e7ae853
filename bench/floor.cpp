// The floor of the benchmark: the least a Qt Widgets program of the main window's size does with
// the same timer schedule. One label shows the time, refreshed every 500 ms; a click on it arms
// a 100 ms timer with nothing to do, as the alarm check is armed while a countdown runs.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

namespace {

class FloorLabel : public QLabel {
 public:
  FloorLabel() {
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
  void Refresh() { setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); }

  QTimer display_;
  QTimer check_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FloorLabel label;
  label.show();
  return app.exec();
}
