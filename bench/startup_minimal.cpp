// The yardstick of the start-up benchmark: the least a Qt Widgets program can do to show one
// empty window of a classroom window's size, in the same style. It runs until it is killed.
#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    window.resize(704, 530);
    window.show();
    return app.exec();
}
