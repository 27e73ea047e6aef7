// The baseline of the start-up benchmark: the least a Qt Widgets program
// does to show a window like the tools' (an application, the tools'
// Chinese font, one window of the main window's size with one Chinese
// label), nothing else. The label's layout measures its text before the
// window is mapped, so the font is loaded as the tools load theirs.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(12);
  QApplication::setFont(font);
  QWidget window;
  window.resize(253, 284);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QString::fromUtf8("开始转换")), 0, Qt::AlignCenter);
  window.show();
  return application.exec();
}
