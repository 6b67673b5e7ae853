// Where the program sends the activation when one of its windows hides, and its taskbar entry's
// close, on a system that leaves both to the program.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/sim/sim_platform.h"

namespace kirametoro {
namespace {

// The forms whose close handler ran, kept past the program's end, when the forms are gone.
std::vector<const void*> closed;

class PlainForm : public TForm {
 public:
  explicit PlainForm(TApplication& application) : TForm(application, "PlainForm") {
    SetClientWidth(100);
    SetClientHeight(50);
    OnClose = [this](TObject*, TCloseAction&) { closed.push_back(this); };
  }
};

class ActivationRulesTest : public ::testing::Test {
 protected:
  ActivationRulesTest() {
    closed.clear();
    sim_.Launch([this] {
      TApplication application(sim_);
      application_ = &application;
      main_ = application.CreateForm<PlainForm>();
      second_ = application.CreateForm<PlainForm>();
      third_ = application.CreateForm<PlainForm>();
      application.Run();
      application_ = nullptr;
    });
  }
  ~ActivationRulesTest() override {
    if (!sim_.ProgramFinished()) sim_.Call([this] { application_->Terminate(); });
  }

  void Do(const std::function<void()>& change) { sim_.Call(change); }
  const TForm* ToActivate() {
    const TForm* form = nullptr;
    sim_.Call([&] { form = application_->FormToActivate(); });
    return form;
  }

  SimulatedPlatform sim_{{{2024, 1, 1}, {9, 0, 0, 0}}};
  TApplication* application_ = nullptr;
  PlainForm* main_ = nullptr;
  PlainForm* second_ = nullptr;
  PlainForm* third_ = nullptr;
};

TEST_F(ActivationRulesTest, TheLastActiveFormThatTakesInputTakesTheActivation) {
  EXPECT_EQ(ToActivate(), main_) << "the main form alone";
  Do([this] {
    second_->Show();
    third_->Show();
  });
  EXPECT_EQ(ToActivate(), third_) << "the last shown was activated as it showed";
  sim_.ActivateByUser(*second_);
  EXPECT_EQ(ToActivate(), second_) << "the one the user activated, not the last created";
  Do([this] { second_->Hide(); });
  EXPECT_EQ(ToActivate(), third_) << "the active one hid: the last created that shows";
  Do([this] { third_->SetEnabled(false); });
  EXPECT_EQ(ToActivate(), main_) << "a form that takes no input is passed over";
  Do([this] { application_->Minimize(); });
  EXPECT_EQ(ToActivate(), nullptr) << "minimised, no window of the program shows";
  Do([this] { application_->Restore(); });
  EXPECT_EQ(ToActivate(), main_);
}

TEST_F(ActivationRulesTest, AModalFormTakesTheActivationUntilItHides) {
  sim_.Post([this] { second_->ShowModal(); });
  sim_.RunPending();
  sim_.ActivateByUser(*main_);
  EXPECT_EQ(ToActivate(), second_) << "the forms beneath take no input";
  Do([this] { second_->Close(); });
  EXPECT_EQ(ToActivate(), main_) << "the form beneath takes input again as the modal one goes";
}

// The main form's close ends the program even under a modal form, and no other form hears of it.
TEST_F(ActivationRulesTest, TheTaskbarsCloseGoesToTheMainForm) {
  Do([this] { second_->Show(); });
  sim_.ActivateByUser(*second_);
  sim_.Post([this] { third_->ShowModal(); });
  sim_.RunPending();
  sim_.RequestProgramClose(*application_);
  EXPECT_EQ(closed, std::vector<const void*>{main_});
  EXPECT_TRUE(sim_.ProgramFinished());
}

}  // namespace
}  // namespace kirametoro
