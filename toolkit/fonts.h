#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The faces the classroom screens were designed with, with the free look-alikes Debian ships.
enum class Face { Tahoma, TimesNewRoman, MsSansSerif };

QFont MakeFont(Face face, int pixelSize, bool bold = false, bool underline = false);

// Whether a font family is installed, or made an alias of an installed one.
bool FamilyInstalled(const QString& family);

// Named colours of the old desktop palette.
namespace Colors {
inline const QColor Maroon{0x80, 0x00, 0x00};
inline const QColor Red{0xFF, 0x00, 0x00};
inline const QColor Fuchsia{0xFF, 0x00, 0xFF};
inline const QColor Purple{0x80, 0x00, 0x80};
inline const QColor Blue{0x00, 0x00, 0xFF};
inline const QColor Navy{0x00, 0x00, 0x80};
inline const QColor Green{0x00, 0x80, 0x00};
inline const QColor Black{0x00, 0x00, 0x00};
} // namespace Colors

// Gives a control its text colour in every role a widget may paint text with.
void SetTextColor(QWidget* widget, const QColor& color);
