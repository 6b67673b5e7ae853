// The floor of the benchmark: the least a Qt Widgets program of the main window's size does with
// the same timer schedule. One label shows the time, refreshed every 500 ms; a 100 ms timer runs
// with nothing to do, as the alarm check does while a countdown is armed.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label;
  label.setWindowTitle(QStringLiteral("floor"));
  label.setFixedSize(223, 71);
  label.setAlignment(Qt::AlignCenter);
  auto refresh = [&label] {
    label.setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
  };
  refresh();
  // Precise, as the program's timers are: coarse ones may be up to 5 % off.
  QTimer display;
  display.setTimerType(Qt::PreciseTimer);
  QObject::connect(&display, &QTimer::timeout, refresh);
  display.start(500);
  QTimer check;
  check.setTimerType(Qt::PreciseTimer);
  QObject::connect(&check, &QTimer::timeout, [] {});
  check.start(100);
  label.show();
  return app.exec();
}
