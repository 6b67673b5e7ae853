// The program minimised as a whole, as from its taskbar entry: its windows hide and come back,
// and an alarm brings it back by itself.
#include "program_fixture.h"
#include "toolkit/application.h"

namespace kirametoro {
namespace {

class MinimiseTest : public ProgramTest {
 protected:
  void Minimize() {
    sim->Call([this] { form1().Application().Minimize(); });
  }
  void Restore() {
    sim->Call([this] { form1().Application().Restore(); });
  }
  bool Shown(const TForm& form) const { return sim->WindowRecord(form).visible; }
};

TEST_F(MinimiseTest, MinimisingHidesTheShownWindowsAndRestoringBringsThemBack) {
  Launch(At(2024, 1, 1, 9, 5, 30));
  // The taskbar entry's command, and the main window's own minimise button.
  for (bool from_title_bar : {false, true}) {
    SCOPED_TRACE(from_title_bar ? "the title bar's button" : "the taskbar entry");
    if (from_title_bar) {
      sim->Call([this] { form1().UserMinimize(); });
    } else {
      Minimize();
    }
    EXPECT_TRUE(sim->ApplicationMinimized());
    EXPECT_FALSE(Shown(form1()));
    EXPECT_TRUE(form1().Visible());  // hidden by the minimising, not by the program
    Restore();
    EXPECT_FALSE(sim->ApplicationMinimized());
    EXPECT_TRUE(Shown(form1()));
    EXPECT_FALSE(Shown(form2()));  // it was hidden before: it stays so
  }
}

TEST_F(MinimiseTest, AnAlarmDueWhileMinimisedRestoresTheProgramWithTheAlarmOnTop) {
  Launch(At(2024, 1, 1, 9, 5, 30));
  StartCountdown(Mode::Duration, 0, 1);
  Minimize();
  ASSERT_FALSE(Shown(form1()));
  sim->FastForwardBy(60'000);
  ASSERT_TRUE(form2().Visible());
  EXPECT_FALSE(sim->ApplicationMinimized());
  EXPECT_TRUE(Shown(form1()));
  EXPECT_TRUE(Shown(form2()));
  EXPECT_EQ(sim->Stacking().back(), &form2());

  // Minimised and restored under the alarm: the modal window comes back on top.
  Minimize();
  EXPECT_FALSE(Shown(form2()));
  Restore();
  EXPECT_EQ(sim->Stacking().back(), &form2());
  EXPECT_TRUE(sim->WindowRecord(form2()).modal);

  sim->Click(*form2().SpeedButton1);
  EXPECT_FALSE(form2().Visible());
  EXPECT_TRUE(Shown(form1()));
  EXPECT_TRUE(form1().Panel1->Visible());
  EXPECT_TRUE(form1().Enabled());
}

}  // namespace
}  // namespace kirametoro
