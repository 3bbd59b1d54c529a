#include "rosterlist.h"

#include "fitteditems.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <utility>

RosterList::RosterList(QWidget* parent, int row, RosterKeeper& keeper)
    : QListWidget(parent), row_(row), keeper_(keeper), delegate_(new FittingItemDelegate(this))
{
    setObjectName(QStringLiteral("CheckListBox%1").arg(row));
    setAccessibleName(QStringLiteral("%1 ряд").arg(row));
    setItemDelegate(delegate_);
    // One type size for the whole list, readable from the back row: a name too long for its
    // line shows as surname and initials, whole in its tooltip and to a screen reader.
    delegate_->keepOneSize(ShortName);
    // More names than fit scroll up and down, never sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(true);
    setEditTriggers(DoubleClicked | EditKeyPressed);
    // Selecting a name, to rename or remove it, never changes its tick: only its box does, or
    // Space.
    connect(this, &QListWidget::itemChanged, this, [this] {
        if (!showing_)
            emit pupilsChanged();
    });
}

void RosterList::setWholeName(QListWidgetItem* item)
{
    item->setToolTip(item->text());
    item->setData(Qt::AccessibleTextRole, item->text());
}

QListWidgetItem* RosterList::newItem(const QString& name, bool ticked) const
{
    auto* item = new QListWidgetItem(name);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    setWholeName(item);
    return item;
}

void RosterList::showNames(const QStringList& names, const QList<bool>& ticks)
{
    dropEdit();
    {
        QScopedValueRollback<bool> showing(showing_, true);
        clear();
        for (qsizetype i = 0; i < names.size(); ++i)
            addItem(newItem(names[i], ticks.value(i)));
    }
    emit pupilsChanged();
}

QList<ShownPupil> RosterList::pupils() const
{
    QList<ShownPupil> shown;
    for (int i = 0; i < count(); ++i) {
        const QListWidgetItem* it = item(i);
        if (it != adding_)
            shown.append({it->text(), it->checkState() == Qt::Checked});
    }
    return shown;
}

void RosterList::dropEdit()
{
    if (!editing_)
        return;
    if (QWidget* editor = indexWidget(indexFromItem(editing_)))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void RosterList::finishEdit()
{
    if (!editing_)
        return;
    if (QWidget* editor = indexWidget(indexFromItem(editing_))) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    }
}

void RosterList::keyPressEvent(QKeyEvent* event)
{
    if (!editing_ && event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier)
        return insertName();
    if (!editing_ && event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier)
        return removeName();
    QListWidget::keyPressEvent(event);
}

void RosterList::insertName()
{
    if (!keeper_.mayEdit(this) || !keeper_.mayAdd(this, row_))
        return;
    QListWidgetItem* selected = currentItem() && currentItem()->isSelected() ? currentItem() : nullptr;
    const int at = selected ? row(selected) + 1 : count();
    adding_ = newItem(QString(), false);
    insertItem(at, adding_);
    setCurrentItem(adding_);
    editItem(adding_);
}

void RosterList::removeName()
{
    QListWidgetItem* selected = currentItem() && currentItem()->isSelected() ? currentItem() : nullptr;
    if (!selected || !keeper_.mayEdit(this))
        return;
    if (!keeper_.remove(this, row_, row(selected)))
        return;
    delete takeItem(row(selected));
    emit pupilsChanged();
}

bool RosterList::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Every trigger passes through here, a plain press too: only these open an editor.
    const bool opens = trigger == DoubleClicked || trigger == EditKeyPressed || trigger == AllEditTriggers;
    QListWidgetItem* item = itemFromIndex(index);
    if (!opens || !item || editing_)
        return QListWidget::edit(index, trigger, event);
    if (trigger == DoubleClicked) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // On the tick box a double-click is two clicks, as on any tick box: its first click
        // ticked, its second ticks again, and nothing opens.
        if (mouse && delegate_->tickBox(this, index).contains(mouse->position().toPoint())) {
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return false;
        }
    }
    if (item != adding_ && !keeper_.mayEdit(this))
        return false;
    if (!QListWidget::edit(index, trigger, event) || !indexWidget(index))
        return false;
    editing_ = item;
    return true;
}

void RosterList::commitData(QWidget* editor)
{
    if (deciding_ || !editing_)
        return;
    QScopedValueRollback<bool> deciding(deciding_, true);
    const auto* field = qobject_cast<const QLineEdit*>(editor);
    const QString name = NormalizedName(field ? field->text() : editing_->text());
    const bool isNew = editing_ == adding_;
    // A new line left empty is simply not added; closing the editor takes it away.
    if (isNew && name.isEmpty())
        return;
    switch (keeper_.keep(this, row_, row(editing_), name, isNew)) {
    case RosterKeeper::Outcome::Kept:
        adding_ = nullptr;
        editing_->setText(name);
        setWholeName(editing_);
        break;
    case RosterKeeper::Outcome::Refused:
        refused_ = editor;
        break;
    case RosterKeeper::Outcome::Failed:
        break;
    }
}

void RosterList::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (deciding_)
        return;
    if (editor == refused_) {
        // The name was refused with a box; the teacher corrects it or drops it with Escape.
        refused_ = nullptr;
        editor->setFocus();
        return;
    }
    // The keyboard goes back to the list, unless the edit ended because it went elsewhere.
    const QWidget* focused = window()->focusWidget();
    const bool keyboardWasHere = !focused || focused == editor || focused == this;
    QListWidgetItem* added = std::exchange(adding_, nullptr);
    editing_ = nullptr;
    QListWidget::closeEditor(editor, hint);
    if (added)
        delete takeItem(row(added));
    if (keyboardWasHere && !editing_)
        setFocus();
}
