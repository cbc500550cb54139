// The reference for the start-up benchmark: the least a Qt Widgets program with a window like
// ours does, a main window with a menu bar and a text edit.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTextEdit>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"&File", "&Edit", "&View", "&Reports", "&Help"}) {
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    }
    window.setCentralWidget(new QTextEdit(QStringLiteral("Orvane32"), &window));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
