// Build tool, run on the build machine: writes the application icon's files, both from
// IconImage, so the theme's and the Windows program's images of a size are the same.
//   make_icons --theme THEME_DIR SIZE...   THEME_DIR/<size>x<size>/apps/kirametoro.png
//   make_icons --ico OUTPUT.ico            the Windows icon, every size of kWindowsIconSizes
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "resources/icons/icon_files.h"
#include "resources/icons/icon_images.h"

namespace {

bool Write(const std::filesystem::path& path, const kirametoro::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s --theme THEME_DIR SIZE... | --ico OUTPUT.ico\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc < 3) return Usage(argv[0]);
  const std::string_view mode = argv[1];
  if (mode == "--ico" && argc == 3) {
    std::vector<kirametoro::Picture> images;
    for (int size : kirametoro::kWindowsIconSizes) images.push_back(kirametoro::IconImage(size));
    return Write(argv[2], kirametoro::IcoFile(images)) ? 0 : 1;
  }
  if (mode != "--theme" || argc < 4) return Usage(argv[0]);
  for (int i = 3; i < argc; ++i) {
    int size = std::atoi(argv[i]);
    if (size <= 0 || size > 1024) {
      std::fprintf(stderr, "make_icons: bad size '%s'\n", argv[i]);
      return 2;
    }
    const std::string side = std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[2]) / (side + "x" + side) / "apps";
    std::filesystem::create_directories(dir);
    if (!Write(dir / "kirametoro.png", kirametoro::PngFile(kirametoro::IconImage(size)))) return 1;
  }
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "make_icons: %s\n", error.what());
  return 1;
}
