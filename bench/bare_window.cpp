// The reference of the start-up benchmark: a bare Qt Widgets window of
// 800 x 600, shown at once, with nothing built before it; with --full-screen,
// shown full screen as the program shows itself (the screen's size first,
// for a desktop without a window manager).
#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    if (argc > 1 && std::strcmp(argv[1], "--full-screen") == 0) {
        w.setGeometry(w.screen()->geometry());
        w.showFullScreen();
    } else {
        w.setFixedSize(800, 600);
        w.show();
    }
    return QApplication::exec();
}
