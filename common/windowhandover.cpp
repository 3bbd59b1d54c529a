#include "windowhandover.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>

namespace {

// Far beyond any real desktop, and small enough that a rectangle's edges never overflow.
constexpr int FarthestCoordinate = 1'000'000;

constexpr std::array<std::pair<WindowHandOver::State, const char*>, 3> StateNames = {{
    {WindowHandOver::State::Normal, "normal"},
    {WindowHandOver::State::Maximized, "maximized"},
    {WindowHandOver::State::FullScreen, "fullscreen"},
}};

std::optional<WindowHandOver::State> ParseState(QStringView text)
{
    for (const auto& [state, name] : StateNames) {
        if (text == QLatin1String(name))
            return state;
    }
    return std::nullopt;
}

// Digits with an optional fraction: no sign, exponent, blank, comma or word such as "inf".
std::optional<double> ParseScale(QStringView text)
{
    // Anchored at the very end: "$" alone would also take a value ending in a line break.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,3}(\\.[0-9]{1,12})?")));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    const double scale = text.toDouble();
    if (scale < LeastHandedScale || scale > MostHandedScale)
        return std::nullopt;
    return scale;
}

std::optional<QRect> ParseScreen(QStringView text)
{
    static const QRegularExpression numbers(QRegularExpression::anchoredPattern(
        QStringLiteral("(-?[0-9]{1,7}),(-?[0-9]{1,7}),([0-9]{1,7}),([0-9]{1,7})")));
    const QRegularExpressionMatch match = numbers.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    std::array<int, 4> v{};
    for (int i = 0; i < 4; ++i) {
        v[i] = match.capturedView(i + 1).toInt();
        if (v[i] < -FarthestCoordinate || v[i] > FarthestCoordinate)
            return std::nullopt;
    }
    if (v[2] <= 0 || v[3] <= 0)
        return std::nullopt;
    return QRect(v[0], v[1], v[2], v[3]);
}

} // namespace

QString FormatWindowHandOver(const WindowHandOver& handOver)
{
    const char* state = "normal";
    for (const auto& [s, name] : StateNames) {
        if (s == handOver.state)
            state = name;
    }
    // Six significant digits keep a window's size to the pixel up to far beyond any screen.
    const double scale = std::clamp(handOver.scale, LeastHandedScale, MostHandedScale);
    const QRect& r = handOver.screen;
    return QStringLiteral("state=%1;scale=%2;screen=%3,%4,%5,%6")
        .arg(QLatin1String(state), QString::number(scale, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$"))))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

std::optional<WindowHandOver> ParseWindowHandOver(QStringView text)
{
    std::optional<WindowHandOver::State> state;
    std::optional<double> scale;
    std::optional<QRect> screen;
    for (const QStringView item : text.split(QLatin1Char(';'))) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals < 0)
            return std::nullopt;
        const QStringView key = item.left(equals);
        const QStringView value = item.mid(equals + 1);
        if (key == QLatin1String("state") && !state) {
            if (!(state = ParseState(value)))
                return std::nullopt;
        } else if (key == QLatin1String("scale") && !scale) {
            if (!(scale = ParseScale(value)))
                return std::nullopt;
        } else if (key == QLatin1String("screen") && !screen) {
            if (!(screen = ParseScreen(value)))
                return std::nullopt;
        } else {
            return std::nullopt; // an unknown key, or one given twice
        }
    }
    if (!state || !scale || !screen)
        return std::nullopt;
    return WindowHandOver{*state, *scale, *screen};
}
