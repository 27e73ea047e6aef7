// State of the Qt backend: the widgets that mirror each live window, the
// nested event loops of modal waits and the open message boxes. Only the
// Qt backend's files include this.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/shell/shell_view.h"

class QEventLoop;
class ChecklistModel;

// The widgets of one window instance.
struct QtWindowView : ShellView {
  QWidget* window = nullptr;
  std::vector<QWidget*> controls;      // per control; nullptr: never shown
  std::vector<ChecklistModel*> lists;  // per control; check-list boxes only
};

struct QtShell {
  // Modal waits, innermost last, each with the condition that ends it.
  std::vector<std::pair<QEventLoop*, const std::function<bool()>*>> loops;
  // The program's event loop. Its own loop rather than QApplication::exec,
  // since QCoreApplication::exit would leave every later loop of the
  // process (the next run of a test) returning at once.
  QEventLoop* topLoop = nullptr;
  std::vector<QPointer<QWidget>> messageBoxes;  // open message boxes, innermost last
};

QtShell& qtShell();

// The view of a live instance, or nullptr.
inline QtWindowView* viewOf(const WindowInstance& instance) { return viewAs<QtWindowView>(instance); }

// `view` as the Qt view it is (every view of a run on Qt is one).
inline QtWindowView& qtView(ShellView& view) { return static_cast<QtWindowView&>(view); }

// Runs a nested event loop until `done` gives true; a turn that finds it
// true quits the loop. Throws ProgramEnded when the program ends meanwhile.
void qtWait(const std::function<bool()>& done);

// Makes the widgets of `instance` (not shown yet).
QtWindowView* buildWindow(WindowInstance& instance);

// Shows `view`'s window centred on the screen and activates it.
void showCentred(QtWindowView& view);

// Raises `front` (by default the shell's window in front), then every
// shown modal window and open message box above it, and gives the keyboard to the
// topmost, so Esc reaches it even without a window manager. Gives that
// topmost window (nullptr when none is open).
QWidget* restack(QWidget* front = nullptr);

// Gives `window` the keyboard now, also when the program has seen no
// input for a while (qt_x11_activation.cpp): what the operator asks for
// by starting the tool a second time.
void activateAtOnce(QWidget* window);

// Moves a top-level widget so that its outer frame, as far as it is known
// now, is centred on the screen.
void centreOnScreen(QWidget* window);

// Shows a top-level widget centred on the screen. A `framed` one is
// centred again as soon as the window manager has put its frame around it
// (without a window manager it keeps its place: it has no frame).
void showCentredByFrame(QWidget* window, bool framed);

// The operator changed an edit box's text to `shown`: handed to the shell
// in GBK (nothing when GBK can not hold it).
void takeTypedText(QtWindowView& view, size_t control, const QString& shown);

// How one widget is set from the model's values (qt_mirror.cpp).
ControlSteps qtControlSteps();

// Qt's widgets break lines with LF.
inline constexpr std::string_view kQtLineBreak = "\n";

// Display form of a GBK text: decoded, nothing else changed (the shell
// has written its line breaks as kQtLineBreak).
QString displayText(std::string_view gbk);

// Shows a message box with the shell's caption and waits for OK; calls
// `dismissed` as the operator dismisses it.
void showQtMessage(const Text& text, const std::function<void()>& dismissed);

// One copy per program directory (qt_program_copy.cpp): the claim of
// `tool` on the current directory; once held, later copies' calls bring
// the program to the front.
ClaimResult claimProgramDirectoryQt(const char* tool);

// The Qt backend's native steps, for startProgramOnViews.
ViewBackend qtViewBackend();
