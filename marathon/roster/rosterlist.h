#pragma once

#include "roster.h"

#include <QListWidget>
#include <QPointer>

class FittingItemDelegate;

// What a row's list asks of whoever keeps the class's roster. Every answer is final; a box
// that explains one is shown by the keeper.
class RosterKeeper {
public:
    virtual ~RosterKeeper() = default;
    enum class Outcome { Kept, Refused, Failed };
    // Whether names may be edited now.
    virtual bool mayEdit(QWidget* list) = 0;
    // Whether the row takes one more name.
    virtual bool mayAdd(QWidget* list, int row) = 0;
    // A name typed for position index of the row, a new one inserted there when isNew: Kept
    // once saved, Refused when it cannot be a name (the edit stays open), Failed when it could
    // not be saved (nothing changed).
    virtual Outcome keep(QWidget* list, int row, int index, const QString& name, bool isNew) = 0;
    // Removes the name at index once the teacher agreed and the file is saved without it.
    virtual bool remove(QWidget* list, int row, int index) = 0;
};

// One row's pupils on the main page: a name's box (or Space) ticks it, and names are edited in
// place (double-click or F2 renames, Insert adds below the selected name, Delete removes). A change
// reaches the list only once the keeper has saved it, so the list shows what is saved.
class RosterList : public QListWidget {
    Q_OBJECT
public:
    RosterList(QWidget* parent, int row, RosterKeeper& keeper);

    // Shows the names with these ticks (unticked where ticks ends); an open edit is dropped.
    void showNames(const QStringList& names, const QList<bool>& ticks);
    // The pupils as shown; a line being added is not a pupil until it is kept.
    QList<ShownPupil> pupils() const;
    bool isEditingName() const { return editing_ != nullptr; }
    // Closes an open editor; what was typed is dropped.
    void dropEdit();
    // Ends an open edit as Enter does; a refused name leaves it open.
    void finishEdit();

Q_SIGNALS:
    void pupilsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    static void setWholeName(QListWidgetItem* item);
    void insertName();
    void removeName();
    QListWidgetItem* newItem(const QString& name, bool ticked) const;

    int row_;
    RosterKeeper& keeper_;
    FittingItemDelegate* delegate_;
    bool showing_ = false;
    // The item whose editor is open, and the new line when that edit adds one.
    QListWidgetItem* editing_ = nullptr;
    QListWidgetItem* adding_ = nullptr;
    // Set while the keeper decides about an edit: its box takes the focus from the editor,
    // which must neither decide again nor close.
    bool deciding_ = false;
    QPointer<QWidget> refused_;
};
