#include "scoreboard.h"

#include "scoreboardwindow.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>

Scoreboard::Scoreboard(QObject* parent) : QObject(parent) {}

Scoreboard::~Scoreboard() { delete window_.data(); }

ScoreboardWindow* Scoreboard::window() const { return window_; }

void Scoreboard::answerF5(QWidget* window, std::function<bool()> mayOpen)
{
    auto* key = new QShortcut(window);
    // A presenter's remote sends one or the other for its "show" button.
    key->setKeys({QKeySequence(Qt::Key_F5), QKeySequence(Qt::SHIFT | Qt::Key_F5)});
    key->setObjectName(QStringLiteral("OpenScoreboard"));
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, [this, window, mayOpen = std::move(mayOpen)] {
        if (!mayOpen || mayOpen())
            open(window);
    });
}

void Scoreboard::open(QWidget* from)
{
    if (window_) {
        window_->raise();
        return;
    }
    auto* board = new ScoreboardWindow;
    board->setAttribute(Qt::WA_DeleteOnClose);
    // Whoever is typing an answer or a name keeps the keyboard.
    board->setAttribute(Qt::WA_ShowWithoutActivating);
    if (QScreen* projector = ProjectorScreen(from)) {
        // On its screen before it is shown: a window manager puts a full-screen window on the
        // screen it stands on, and without one the geometry is all there is.
        board->setScreen(projector);
        board->setGeometry(projector->geometry());
        board->setWindowState(Qt::WindowFullScreen);
    }
    board->show();
    window_ = board;
}

QScreen* ProjectorScreen(const QWidget* inUse)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        return nullptr;
    const QScreen* here = inUse ? inUse->window()->screen() : QGuiApplication::primaryScreen();
    for (QScreen* screen : screens) {
        if (screen != here)
            return screen;
    }
    return nullptr;
}
