// The help hook and the application's help route.
#include <QAbstractButton>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

#include "help_fixture.h"
#include "helproute.h"
#include "hh_funcs.h"
#include "messagebox.h"
#include "waiting.h"

namespace {

using helptest::Calls;
using helptest::ExpectNotInstalledBox;
using helptest::HelpChm;
using helptest::OnlyViewer;

class HookTest : public helptest::HelpTest {
 protected:
  void TearDown() override {
    hook_.reset();
    help::SetOnHelp(nullptr);
    helptest::HelpTest::TearDown();
  }
  void Install() { hook_ = std::make_unique<THookHelpSystem>(HelpChm(), QString(), 0); }
  std::unique_ptr<THookHelpSystem> hook_;
};

class HookContextTest : public HookTest, public ::testing::WithParamInterface<unsigned> {};

// F1 in the print dialog: the position first, then the control's number.
// Both context commands open the file at that number, the viewer in front.
TEST_P(HookContextTest, OpensFileAtContextNumber) {
  Install();
  const quintptr pos = (quintptr(40) << 16) | 120;
  EXPECT_TRUE(help::HelpCommand(help::HELP_SETPOPUP_POS, pos));
  EXPECT_EQ(hook_->PopupPos(), pos);
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(hh::OpenViewers().isEmpty());

  EXPECT_TRUE(help::HelpCommand(GetParam(), 104));
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].file, HelpChm());
  EXPECT_EQ(Calls()[0].command, hh::HH_HELP_CONTEXT);
  EXPECT_EQ(Calls()[0].data, quintptr(104));
  hh::THelpViewer* viewer = OnlyViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->source().path(), QStringLiteral("/pd_copies.html"));
  EXPECT_TRUE(QTest::qWaitForWindowActive(viewer, qvtest::kDeadlineMs));
  EXPECT_EQ(QApplication::activeWindow(), viewer);

  // The next control's number shows its topic in the same window.
  EXPECT_TRUE(help::HelpCommand(GetParam(), 101));
  EXPECT_EQ(OnlyViewer(), viewer);
  EXPECT_EQ(viewer->source().path(), QStringLiteral("/pd_printer.html"));
  ExpectNothingShown();
}

INSTANTIATE_TEST_SUITE_P(Commands, HookContextTest,
                         ::testing::Values(help::HELP_CONTEXT, help::HELP_CONTEXTPOPUP),
                         [](const auto& info) {
                           return std::string(info.param == help::HELP_CONTEXT ? "HelpContext"
                                                                               : "HelpContextPopup");
                         });

// A number the file does not map: asked for, and left to the viewer, which
// opens nothing; the program shows nothing.
TEST_F(HookTest, UnmappedContextShowsNothing) {
  Install();
  EXPECT_TRUE(help::HelpCommand(help::HELP_CONTEXTPOPUP, 4242));
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].data, quintptr(4242));
  EXPECT_TRUE(hh::OpenViewers().isEmpty());
  ExpectNothingShown();
}

// Any other command goes to the route's default, which opens nothing; so
// does every command when no hook is installed.
TEST_F(HookTest, OtherCommandsOpenNothing) {
  Install();
  for (unsigned command : {0u, 2u, 3u, 11u, 257u}) EXPECT_FALSE(help::HelpCommand(command, 5)) << command;
  hook_.reset();
  Calls().clear();
  for (unsigned command : {help::HELP_CONTEXT, help::HELP_CONTEXTPOPUP, help::HELP_SETPOPUP_POS})
    EXPECT_FALSE(help::HelpCommand(command, 101)) << command;
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(hh::OpenViewers().isEmpty());
}

// The hook takes the handler's place without ever calling it; its release
// closes every help window and puts the handler back.
TEST_F(HookTest, ReleaseClosesViewersAndRestoresHandler) {
  int earlier = 0;
  help::SetOnHelp([&earlier](unsigned, quintptr, bool& callHelp) {
    ++earlier;
    callHelp = false;
    return true;
  });
  Install();
  EXPECT_EQ(hook_->ChmFile(), HelpChm());
  EXPECT_TRUE(hook_->WinDef().isEmpty());
  EXPECT_EQ(hook_->HostType(), 0);
  help::HelpCommand(help::HELP_CONTEXT, 100);
  help::HelpCommand(7, 0);
  EXPECT_EQ(earlier, 0);
  QPointer<hh::THelpViewer> viewer = OnlyViewer();
  ASSERT_TRUE(viewer);

  Calls().clear();
  hook_.reset();
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].command, hh::HH_CLOSE_ALL);
  EXPECT_TRUE(Calls()[0].file.isNull());
  EXPECT_EQ(Calls()[0].data, quintptr(0));
  EXPECT_FALSE(viewer);
  EXPECT_TRUE(help::HelpCommand(help::HELP_CONTEXT, 100));
  EXPECT_EQ(earlier, 1);
}

// Judged not installed: a context request shows the help units' message and
// opens nothing; close-all has nothing to do.
TEST_F(HookTest, NotInstalledShowsMessage) {
  StartUnits(Viewer::Missing);
  EXPECT_EQ(hh::HtmlHelpA, nullptr);
  EXPECT_FALSE(hh::HtmlHelpInstalled());
  Install();
  EXPECT_TRUE(help::HelpCommand(help::HELP_SETPOPUP_POS, 1));
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(help::HelpCommand(help::HELP_CONTEXTPOPUP, 101));
  EXPECT_TRUE(help::HelpCommand(help::HELP_CONTEXT, 0));
  ASSERT_EQ(Messages().size(), 2u);
  for (const auto& m : Messages()) ExpectNotInstalledBox(m);
  EXPECT_TRUE(hh::OpenViewers().isEmpty());
  hook_.reset();
  HHCloseAll();
  EXPECT_TRUE(Errors().empty());
}

// The message box itself: no owner, the application title, an exclamation
// icon and an OK button.
TEST_F(HookTest, NotInstalledMessageBox) {
  SetMessageBoxPresenter(nullptr);
  StartUnits(Viewer::Missing);
  Install();
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll.stop();
    seen = true;
    EXPECT_EQ(box->parentWidget(), nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Quellor Velsa"));
    EXPECT_EQ(box->text(), QStringLiteral("MS Html Help is not installed on this PC."));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    box->button(QMessageBox::Ok)->click();
  });
  poll.start();
  help::HelpCommand(help::HELP_CONTEXT, 101);
  EXPECT_TRUE(seen);
}

}  // namespace
