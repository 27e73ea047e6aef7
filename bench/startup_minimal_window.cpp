// The baseline of the start-up benchmark: the least a Qt Widgets program
// does to show a window (an application and one empty window of the
// tools' main-window size), nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(253, 284);
  window.show();
  return application.exec();
}
