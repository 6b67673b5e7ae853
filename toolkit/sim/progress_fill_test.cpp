// What a native progress bar is told in its own pixels: the fill it can show, so that a step of
// the countdown too small to move the fill tells it nothing new.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "toolkit/application.h"
#include "toolkit/describe.h"
#include "toolkit/sim/sim_platform.h"

namespace kirametoro {
namespace {

class BarForm : public TForm {
 public:
  explicit BarForm(TApplication& application) : TForm(application, "BarForm") {
    SetClientWidth(200);
    SetClientHeight(40);
    Bar = Describe(AddElement<TProgressBar>("Bar", nullptr)).Bounds(10, 10, 140, 10);
  }
  TProgressBar* Bar;
};

TEST(ProgressFillTest, TheBarIsToldTheFilledPixelsOfItsWidth) {
  SimulatedPlatform sim{{{2024, 1, 1}, {9, 0, 0, 0}}};
  BarForm* form = nullptr;
  sim.Launch([&form, &sim] {
    TApplication application(sim);
    form = application.CreateForm<BarForm>();
    application.Run();
  });
  sim.Call([&form] {
    TProgressBar& bar = *form->Bar;
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    const struct {
      std::int32_t max, position, width;
      std::int32_t told_max, told_position;
    } cases[] = {
        // Ten hours, 140 pixels: a pixel each 257.1 s, so 257 s still fill none.
        {36000, 36000, 140, 140, 140},
        {36000, 257, 140, 140, 0},
        {36000, 258, 140, 140, 1},
        {36000, 18000, 140, 140, 70},
        // Out of range, a countdown of no length, a bar not laid out yet, the largest range.
        {60, 61, 140, 140, 140},
        {60, -1, 140, 140, 0},
        {0, 0, 140, 140, 0},
        {60, 30, 0, 1, 0},
        {kLargest, kLargest - 1, 10000, 10000, 9999},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.position << " of " << c.max << " in " << c.width);
      bar.SetMax(c.max);
      bar.SetPosition(c.position);
      const TProgressBar::PixelFill fill = bar.FillIn(c.width);
      EXPECT_EQ(fill.max, c.told_max);
      EXPECT_EQ(fill.position, c.told_position);
    }
    form->Application().Terminate();
  });
}

}  // namespace
}  // namespace kirametoro
