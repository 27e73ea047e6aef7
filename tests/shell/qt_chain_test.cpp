// A chain of 2,000 modal windows on the Qt backend, each opened by a
// continuation after the previous one's done handler: all open, and the
// process's peak memory grows by no more than a few tens of MB.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "common/qt/shell_qt_testing.h"
#include "tests/shell/test_windows.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool memoryMeasurable = false;  // the sanitizer keeps freed memory in quarantine
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool memoryMeasurable = false;
#else
constexpr bool memoryMeasurable = true;
#endif
#else
constexpr bool memoryMeasurable = true;
#endif

constexpr int pickers = 2000;
constexpr int warmUp = 100;  // pickers opened before the baseline is taken

struct Chain {
  int opened = 0;
  long baselineKb = 0;
};
Chain& chain() {
  static Chain state;
  return state;
}

long peakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void openPicker() { loadWindow(testPicker, true); }

TEST(QtChain, TwoThousandModalWindowsOpenOneAfterAnother) {
  chain() = Chain{};
  behaviour() = TestBehaviour{};
  behaviour().startPressed = openPicker;
  behaviour().pickerCreated = [] {
    if (++chain().opened == warmUp) chain().baselineKb = peakRssKb();
    QTimer::singleShot(0, [] { QTest::mouseClick(qtWidgetOf(pickerDone), Qt::LeftButton); });
  };
  behaviour().donePressed = [] {
    destroyWindow(testPicker);
    if (chain().opened < pickers)
      runAfterHandlers(openPicker);
    else
      QTimer::singleShot(0, [] { QTest::mousePress(qtWidgetOf(mainExit), Qt::LeftButton); });
  };
  const std::string dir = std::filesystem::temp_directory_path().string();
  int code = runProgramWithQtForTest(
      dir, testProgram, [] { QTest::mousePress(qtWidgetOf(mainStart), Qt::LeftButton); }, 120000);
  behaviour() = TestBehaviour{};
  EXPECT_EQ(code, 0);
  EXPECT_EQ(chain().opened, pickers);
  EXPECT_EQ(eventLog().back(), "exit");
  const long growthKb = peakRssKb() - chain().baselineKb;
  RecordProperty("peak_rss_growth_kb", std::to_string(growthKb));
  if (memoryMeasurable) {
    EXPECT_LT(growthKb, 40 * 1024);
  }
}

}  // namespace
