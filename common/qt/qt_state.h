// State of the Qt backend: the widgets that mirror each live window, the
// nested event loops of modal waits, and the program's ending. Only the
// Qt backend's files include this.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/shell/shell_backend.h"

class QEventLoop;
class ChecklistModel;

// The widgets of one window instance. Outlives its instance while one of
// its handlers is still running (the widgets are deleted once idle).
struct QtWindowView {
  uint64_t serial = 0;
  WindowInstance* instance = nullptr;  // nullptr once the instance is destroyed
  QWidget* window = nullptr;
  std::vector<QWidget*> controls;          // per control; nullptr: never shown
  std::vector<ChecklistModel*> lists;      // per control; check-list boxes only
  std::vector<bool> dirty;                 // per control: widget behind the model
  std::vector<std::string> syncedText;     // per control: the text the widget shows
  bool captionDirty = false;
  int busy = 0;  // handlers of this window now running
};

struct QtShell {
  std::vector<QtWindowView*> views;      // live instances' views
  std::vector<QtWindowView*> graveyard;  // views of destroyed instances
  // Modal waits, innermost last, each with the condition that ends it.
  std::vector<std::pair<QEventLoop*, const std::function<bool()>*>> loops;
  // The program's event loop. Its own loop rather than QApplication::exec,
  // since QCoreApplication::exit would leave every later loop of the
  // process (the next run of a test) returning at once.
  QEventLoop* topLoop = nullptr;
  std::vector<QPointer<QWidget>> messageBoxes;  // open message boxes, innermost last
  std::vector<std::pair<QtWindowView*, size_t>> dirty;  // controls to refresh
  bool refreshPosted = false;
  bool mirroring = false;  // widgets are being set from the model, not typed into
  bool turnPosted = false;
  bool ending = false;
  int exitCode = 0;
};

QtShell& qtShell();

// Who is told when a window or message box has been shown: nobody in the
// shipped programs; a program built to draw its windows into files
// (shell_qt_screenshots) installs itself here. Outlives a run's reset.
struct QtShownHooks {
  void (*window)(QtWindowView& view) = nullptr;  // shown, centred and activated
  void (*message)(QWidget& box) = nullptr;       // shown, before its wait
};
QtShownHooks& qtShownHooks();

// The view of a live instance, or nullptr.
QtWindowView* viewOf(const WindowInstance& instance);

// Runs `handler` of `view`'s window as an event from the toolkit. A
// program end inside it unwinds to here and ends every event loop.
void dispatchFromQt(QtWindowView* view, Handler handler);

// A turn of the event loop: pending destructions, continuations, widgets
// of destroyed windows that are idle now.
void postTurn();

// Runs a nested event loop until `done` gives true; a turn that finds it
// true quits the loop. Throws ProgramEnded when the program ends meanwhile.
void qtWait(const std::function<bool()>& done);

// Brings every dirty control's widget up to date with the model.
void refreshWidgets();
void markDirty(QtWindowView& view, size_t control);

// Makes the widgets of `instance` (not shown yet).
QtWindowView* buildWindow(WindowInstance& instance);

// Shows `view`'s window centred on the screen and activates it.
void showCentred(QtWindowView& view);

// Raises `front` (by default the window shown last), then every open
// modal window and message box above it, and gives the keyboard to the
// topmost, so Esc reaches it even without a window manager.
void restack(QWidget* front = nullptr);

// Moves a top-level widget so that its outer frame, as far as it is known
// now, is centred on the screen.
void centreOnScreen(QWidget* window);

// Shows a top-level widget centred on the screen. A `framed` one is
// centred again as soon as the window manager has put its frame around it
// (without a window manager it keeps its place: it has no frame).
void showCentredByFrame(QWidget* window, bool framed);

// The client area of `window`: its outer size less the frame of a framed
// window, grown to hold every control placed in it.
QSize clientSize(const WindowDescription& window);

// True when `control` lies outside the client area: it exists but is
// never seen, and its widget never mirrors its text.
bool outsideClientArea(const ControlDescription& control, QSize client);

// The operator changed an edit box's text to `shown`: the model takes it
// in GBK and textChanged follows; text GBK can not hold is refused.
void takeTypedText(QtWindowView& view, size_t control, const QString& shown);

// Display form of a GBK text: decoded, CR LF (and lone CR) as line breaks
// when `multiLine`.
QString displayText(std::string_view gbk, bool multiLine);

// Shows a message box with the shell's caption and waits for OK.
void showQtMessage(const Text& text);

// Installs the Qt hooks as the shell's backend.
void installQtBackend();

// Deletes every view (end of a run).
void dropAllViews();
