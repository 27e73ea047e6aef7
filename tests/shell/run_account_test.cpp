// Whose rights a run acts with (run_account.h): the rule, the log line a
// program start writes into its log box, the refusal that ends a start
// whose owner's rights could not be taken, and the way back to the
// starting rights for a piece of work, on the headless backend with the
// platform's steps between the rights stood in for.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/shell/run_account.h"
#include "common/shell/shell_texts.h"
#include "common/text/gbk.h"
#include "tests/shell/test_program_test.h"
#include "tests/support/pinned_texts.h"
#include "tests/support/play.h"

namespace {

std::vector<std::string>& rightsTaken() {
  static std::vector<std::string> steps;
  return steps;
}
void toStarting() { rightsTaken().push_back("starting"); }
void toOwner() { rightsTaken().push_back("owner"); }

// What the test program's start-up writes into its log box first.
Text& startUpText() {
  static Text text;
  return text;
}
void writeStartUpText() { appendText(mainLog, startUpText()); }

class RunAccountTest : public TestProgramTest {
 protected:
  void SetUp() override {
    TestProgramTest::SetUp();
    rightsTaken().clear();
    eventLog().clear();  // the program's set-up clears it, but a refused run has none
  }
  void TearDown() override {
    noteRunAccount({}, nullptr, nullptr);
    TestProgramTest::TearDown();
  }
  static void noteOwner(RunAccount::Outcome outcome) {
    noteRunAccount({.outcome = outcome, .ownerName = gbkText("nobody")}, toStarting, toOwner);
  }
  // The test program with its log box named, as the tools' programs are.
  static ProgramDescription loggingProgram() {
    ProgramDescription program = testProgram;
    program.logBox = mainLog.name;
    return program;
  }
  // The log box's text after start-up.
  Text logAfterStart(const ProgramDescription& program) {
    Text log;
    play(dir, program, {inspect([&] { log = getText(mainLog); }), pressEsc(testMain)});
    return log;
  }
};

TEST(RunRights, RootTakesTheRightsOfAnotherOwnerOnly) {
  struct Case {
    bool startedAsRoot;
    uint32_t owner;
    RunRights expected;
  };
  for (const Case& c : {Case{true, 65534, RunRights::AsOwner}, Case{true, 1000, RunRights::AsOwner},
                        Case{true, 0, RunRights::AsStarted}, Case{false, 1000, RunRights::AsStarted},
                        Case{false, 0, RunRights::AsStarted}}) {
    SCOPED_TRACE(std::to_string(c.startedAsRoot) + " " + std::to_string(c.owner));
    EXPECT_EQ(rightsForRun(c.startedAsRoot, c.owner), c.expected);
  }
}

TEST_F(RunAccountTest, ARunAsTheOwnerSaysSoOnALineOfItsOwnAfterTheStartUp) {
  const Text line = gbkText("本程序以 root 启动，以服务器目录所有者 nobody 的身份读写文件\r\n");
  struct Case {
    const char* startUpText;  // what the program's start-up writes into the log box first
    Text expected;
  };
  for (const Case& c : {Case{"", line}, Case{"banner\r\n", "banner\r\n" + line},
                        Case{"banner", "banner\r\n" + line}}) {
    SCOPED_TRACE(c.startUpText);
    startUpText() = c.startUpText;
    behaviour().mainCreated = writeStartUpText;
    noteOwner(RunAccount::Outcome::AsOwner);
    EXPECT_EQ(logAfterStart(loggingProgram()), c.expected);
    EXPECT_EQ(runAccountLogLine(), line);
  }
}

// The log line reaches the run's log: its parts, pinned to their GBK bytes.
TEST(RunAccountTexts, TheLogLinesPartsHoldTheirGbkBytes) {
  const PinnedText<ShellTexts> pins[] = {
      {"actsAsOwnerHead", &ShellTexts::actsAsOwnerHead,
       "\xB1\xBE\xB3\xCC\xD0\xF2\xD2\xD4 root \xC6\xF4\xB6\xAF\xA3\xAC\xD2\xD4\xB7\xFE\xCE\xF1\xC6\xF7"
       "\xC4\xBF\xC2\xBC\xCB\xF9\xD3\xD0\xD5\xDF "},
      {"actsAsOwnerTail", &ShellTexts::actsAsOwnerTail,
       " \xB5\xC4\xC9\xED\xB7\xDD\xB6\xC1\xD0\xB4\xCE\xC4\xBC\xFE\r\n"},
  };
  expectPinnedTexts(shellTexts(), pins);
}

TEST_F(RunAccountTest, NoLineWhereTheRunKeepsItsRightsOrTheProgramNamesNoLogBox) {
  startUpText() = "banner\r\n";
  behaviour().mainCreated = writeStartUpText;
  EXPECT_EQ(logAfterStart(loggingProgram()), "banner\r\n");  // nothing noted: as started
  noteOwner(RunAccount::Outcome::AsStarted);
  EXPECT_EQ(logAfterStart(loggingProgram()), "banner\r\n");
  noteOwner(RunAccount::Outcome::AsOwner);
  EXPECT_EQ(logAfterStart(testProgram), "banner\r\n");
  EXPECT_EQ(eventLog().front(), "created main");
}

TEST_F(RunAccountTest, ARefusedRunNamesTheOwnerAndEndsWithExitCodeOneBeforeItsStartUp) {
  noteOwner(RunAccount::Outcome::Refused);
  const HeadlessRun run = play(dir, loggingProgram(), {dismissMessage()});
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.windowsShown.empty());
  EXPECT_TRUE(eventLog().empty());  // neither set-up nor start-up ran
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0],
            gbkText("服务器目录属于 nobody，本程序以 root 启动，却无法取得 nobody 的权限，本次未做任何转换。"));
}

TEST_F(RunAccountTest, WorkWithTheStartingRightsTakesTheOwnersBackAfterwardsAlsoWhenItThrows) {
  const auto work = [] { rightsTaken().push_back("work"); };
  withStartingRights(work);
  EXPECT_EQ(rightsTaken(), (Log{"work"}));  // nothing noted: nothing to change

  rightsTaken().clear();
  noteOwner(RunAccount::Outcome::AsOwner);
  withStartingRights(work);
  EXPECT_EQ(rightsTaken(), (Log{"starting", "work", "owner"}));

  rightsTaken().clear();
  EXPECT_THROW(withStartingRights([] {
                 rightsTaken().push_back("work");
                 throw std::runtime_error("ended");
               }),
               std::runtime_error);
  EXPECT_EQ(rightsTaken(), (Log{"starting", "work", "owner"}));

  rightsTaken().clear();
  noteOwner(RunAccount::Outcome::Refused);
  withStartingRights(work);
  EXPECT_EQ(rightsTaken(), (Log{"work"}));
}

}  // namespace
