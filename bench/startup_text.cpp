// A second yardstick for the start-up benchmark: the bare window plus one short line of text in
// the desktop's font. Qt reads the font configuration, builds its font database, loads a font
// and shapes text only when the first text is measured, so this is the least any window that
// shows words pays on this machine beyond the bare window.
#include <QApplication>
#include <QLabel>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    window.resize(704, 530);
    auto* label = new QLabel(QStringLiteral("Счет"), &window);
    label->move(16, 16);
    window.show();
    return app.exec();
}
