#include "fonts.h"

#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <array>
#include <QWidget>

namespace {

QStringList Families(Face face)
{
    switch (face) {
    case Face::Tahoma:
        return {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    case Face::TimesNewRoman:
        return {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    case Face::MsSansSerif:
        return {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    }
    return {};
}

// The family a face's wishes come to on this machine: the first one installed (or made an
// alias of an installed one). Qt would look for a missing designed face again for every size
// and weight, through fontconfig's substitutions each time; asked once per face, the answer is
// the same and every later font names it directly.
QString InstalledFamily(Face face)
{
    static std::array<QString, 3> found;
    QString& family = found[static_cast<int>(face)];
    if (family.isEmpty()) {
        const QStringList wishes = Families(face);
        family = wishes.last();
        for (const QString& wish : wishes) {
            if (FamilyInstalled(wish)) {
                family = wish;
                break;
            }
        }
    }
    return family;
}

} // namespace

bool FamilyInstalled(const QString& family)
{
    // Qt finds an installed family by its name before any substitution; the list of names is
    // at hand, while hasFamily() puts every name through fontconfig's substitutions first.
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive) || QFontDatabase::hasFamily(family);
}

QFont MakeFont(Face face, int pixelSize, bool bold, bool underline)
{
    QFont font;
    font.setFamilies({InstalledFamily(face)});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

void SetTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    }
    widget->setPalette(palette);
}
