// The reference of the start-up benchmark: a bare Qt Widgets window of
// 800 x 600, shown at once, with nothing built before it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setFixedSize(800, 600);
    w.show();
    return QApplication::exec();
}
