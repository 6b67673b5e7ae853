// Build tool: writes the application icon into an icon theme folder, one PNG per size.
//   make_icons THEME_DIR SIZE...   writes THEME_DIR/<size>x<size>/apps/kirametoro.png
#include <QDir>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "packaging/icon_images.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s THEME_DIR SIZE...\n", argv[0]);
    return 2;
  }
  const QString theme = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    int size = std::atoi(argv[i]);
    if (size <= 0) {
      std::fprintf(stderr, "make_icons: bad size '%s'\n", argv[i]);
      return 2;
    }
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
    const QString file = dir + QStringLiteral("/kirametoro.png");
    // The sizes with a drawing of their own take it; the others are scaled from the picture.
    const kirametoro::Picture* drawn = kirametoro::SmallApplicationIcon(size);
    QImage image = drawn != nullptr ? kirametoro::SquareIcon(*drawn)
                                    : kirametoro::IconImage(kirametoro::ApplicationIcon(), size);
    if (!QDir().mkpath(dir) || !image.save(file, "PNG")) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
