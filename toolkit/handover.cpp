/*
 * Turns a Screen's enlargement into hand-over text and back. WindowHandOverOf records the state,
 * scale and screen geometry. TakeWindowHandOver parses that text, finds the screen with exactly
 * that geometry, and enlarges the window centred on that screen's available area.
 */
#include "handover.h"

#include "application.h"
#include "screen.h"
#include "windowhandover.h"

#include <QGuiApplication>
#include <QScreen>

QString WindowHandOverOf(const Screen& screen)
{
    const Enlargement enlargement = screen.enlargement();
    WindowHandOver handOver;
    // Full screen is checked first, so a state with both flags hands over FullScreen.
    if (enlargement.state & Qt::WindowFullScreen)
        handOver.state = WindowHandOver::State::FullScreen;
    else if (enlargement.state & Qt::WindowMaximized)
        handOver.state = WindowHandOver::State::Maximized;
    handOver.scale = enlargement.scale;
    // A window without a screen leaves the hand-over's screen at its default.
    if (const QScreen* on = screen.screen())
        handOver.screen = on->geometry();
    return FormatWindowHandOver(handOver);
}

bool TakeWindowHandOver(Screen& window, const QString& value)
{
    const std::optional<WindowHandOver> handOver = ParseWindowHandOver(value);
    if (!handOver)
        return false;
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The screen must match by exact geometry, so a changed screen layout rejects the value.
    const auto on = std::find_if(screens.begin(), screens.end(),
                                 [&](const QScreen* s) { return s->geometry() == handOver->screen; });
    if (on == screens.end())
        return false;
    Qt::WindowStates state = Qt::WindowNoState;
    if (handOver->state == WindowHandOver::State::Maximized)
        state = Qt::WindowMaximized;
    else if (handOver->state == WindowHandOver::State::FullScreen)
        state = Qt::WindowFullScreen;
    window.takeEnlargement({state, handOver->scale, (*on)->availableGeometry().center()});
    return true;
}

void ShowTaskWindow(Screen& window)
{
    // The result is ignored: an unusable or absent variable just leaves the designed size.
    TakeWindowHandOver(window, qEnvironmentVariable(WindowHandOverVariable));
    ShowActivated(&window);
}
