// A window destroyed by another program (an xkill-like tool) counts as closed.
#include "tests/sim/program_fixture.h"

namespace kirametoro {
namespace {

class DestroyedWindowTest : public ProgramTest {};

TEST_F(DestroyedWindowTest, TheMainWindowDestroyedEndsTheProgram) {
  struct Case {
    const char* name;
    bool counting;
    bool alarm;
  };
  for (const Case& c : {Case{"idle", false, false}, Case{"counting", true, false},
                        Case{"under the alarm", true, true}}) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh launch, because destroying the main window ends the program and
    // leaves nothing for the next case to use.
    Relaunch(At(2024, 1, 1, 12, 0, 0));
    // A duration of 0 minutes is due at the first check, so kFirstCheckMs is enough to raise the
    // alarm. Five minutes is still counting when the window goes, as no time passes in that case.
    if (c.counting) StartCountdown(Mode::Duration, 0, c.alarm ? 0 : 5);
    if (c.alarm) sim->FastForwardBy(kFirstCheckMs);
    ASSERT_EQ(form2().Visible(), c.alarm);
    sim->DestroyWindowByOtherProgram(form1());
    EXPECT_TRUE(sim->ProgramFinished());
  }
}

TEST_F(DestroyedWindowTest, TheAlarmWindowDestroyedCountsAsClosed) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  StartCountdown(Mode::Duration, 0, 1);
  sim->FastForwardBy(60'000);
  ASSERT_TRUE(form2().Visible());
  // Moves the window off its first place, so that finding it at 40, 50 later proves the position
  // outlived the destroyed window.
  sim->MoveWindowByUser(form2(), 40, 50);
  sim->DestroyWindowByOtherProgram(form2());

  // The countdown stopped, the panel is back and takes input again.
  EXPECT_FALSE(form2().Visible());
  EXPECT_EQ(form1().Button1->Tag(), 0);
  EXPECT_TRUE(form1().Panel1->Visible());
  EXPECT_EQ(form1().BorderStyle(), TBorderStyle::bsDialog);
  EXPECT_TRUE(form1().Enabled());
  EXPECT_FALSE(form1().Timer1->Enabled());
  // Goes from 00:01 to 00:02, which is why the next countdown below needs two minutes.
  sim->Click(*form1().SpeedButton2);  // ▲ minute
  EXPECT_EQ(Cells(), "0002");

  // The next alarm comes up where the last one was, and its ■ ends it as usual.
  sim->Click(*form1().Button1);
  sim->FastForwardBy(2 * 60'000);
  ASSERT_TRUE(form2().Visible());
  // The platform's record is checked beside the form's own flag, which alone would not prove that
  // a window is on screen again.
  EXPECT_TRUE(sim->WindowRecord(form2()).visible);
  EXPECT_EQ(sim->Stacking().back(), &form2());
  EXPECT_EQ(form2().Left(), 40);
  EXPECT_EQ(form2().Top(), 50);
  sim->Click(*form2().SpeedButton1);
  EXPECT_FALSE(form2().Visible());
  EXPECT_EQ(form1().Button1->Tag(), 0);
  EXPECT_FALSE(sim->ProgramFinished());
}

TEST_F(DestroyedWindowTest, TheHiddenAlarmWindowDestroyedIsReplacedQuietly) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  sim->DestroyWindowByOtherProgram(form2());
  EXPECT_FALSE(form2().Visible());
  EXPECT_TRUE(form1().Enabled());
  StartCountdown(Mode::Duration, 0, 0);
  sim->FastForwardBy(kFirstCheckMs);
  EXPECT_TRUE(form2().Visible());
  EXPECT_TRUE(sim->WindowRecord(form2()).visible);
}

}  // namespace
}  // namespace kirametoro
