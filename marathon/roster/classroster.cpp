/*
 * Keeps the class roster behind the three row lists and answers their requests to edit, add, keep
 * or remove a name. The file is read through take when the roster is made, and again by lookAgain
 * only once its stamp has moved. Every change is made on a copy of saved_ and written whole
 * through save. saved_, source_ and the tooltips change only after that write succeeds, so a
 * failed write leaves the lists matching the file. Boxes go through Say, or are followed by
 * TakeKeyboardBack, so the page gets the keyboard again once they close.
 */
#include "classroster.h"

#include "guard.h"

#include <QWidget>

#include <algorithm>

namespace {

// A box has closed over the page: without a window manager nobody would hand the page the
// keyboard back, and the teacher's next key would go nowhere.
void TakeKeyboardBack(QWidget* list)
{
    if (!list->window()->isActiveWindow())
        list->window()->activateWindow();
}

void Say(QWidget* list, const QString& text)
{
    ActiveDialogs().message(list, text);
    // The box comes first and the keyboard is reclaimed once the call returns, so the page is
    // active again for the teacher's next key.
    TakeKeyboardBack(list);
}

} // namespace

ClassRoster::ClassRoster(QWidget* page) : QObject(page), page_(page)
{
    for (int row = 1; row <= RosterRows; ++row) {
        // lists_ is indexed from 0 while rows are numbered from 1; each list is handed this
        // object, which implements RosterKeeper below.
        lists_[row - 1] = new RosterList(page, row, *this);
        connect(lists_[row - 1], &RosterList::pupilsChanged, this, &ClassRoster::pupilsChanged);
    }
    // The first reading goes through take like every later one, so the tooltips are set here too.
    take(ReadRosterFile());
}

ShownRoster ClassRoster::pupils() const
{
    ShownRoster shown;
    for (int row = 0; row < RosterRows; ++row)
        shown[row] = lists_[row]->pupils();
    return shown;
}

bool ClassRoster::isEditingName() const
{
    return std::any_of(lists_.begin(), lists_.end(), [](const RosterList* list) { return list->isEditingName(); });
}

bool ClassRoster::finishEdit()
{
    for (RosterList* list : lists_)
        list->finishEdit();
    return !isEditingName();
}

std::optional<QString> ClassRoster::lookAgain()
{
    // Only the stamps are compared: a file left as it was keeps the lists and their ticks
    // untouched.
    if (StampOfRosterFile() != stamp_)
        take(ReadRosterFile());
    // A box is returned only for a refused file, and only once; take resets problemSaid_, so a
    // file that changes and is still refused is said again.
    if (source_ != RosterSource::Refused || problemSaid_)
        return std::nullopt;
    problemSaid_ = true;
    return problem_;
}

void ClassRoster::take(const RosterReading& reading)
{
    // Captured before saved_ changes and the lists are refilled, since ticks can only be carried
    // over from what the lists showed.
    const ShownRoster before = pupils();
    saved_ = reading.roster;
    source_ = reading.source;
    stamp_ = reading.stamp;
    problem_ = reading.problem;
    problemSaid_ = false;
    for (int row = 0; row < RosterRows; ++row)
        lists_[row]->showNames(saved_.rows[row], TicksFollowingNames(before[row], saved_.rows[row]));
    describe();
}

void ClassRoster::describe()
{
    QString state;
    switch (source_) {
    case RosterSource::File:
        break;
    case RosterSource::Sample:
        state = QStringLiteral("\nФайла ещё нет, и здесь примерные имена: первая правка создаст его с ними,\n"
                               "а дальше замените или уберите их по одному (или напишите файл в текстовом редакторе).");
        break;
    case RosterSource::Refused:
        state = QStringLiteral("\nСейчас файл не прочитан, и здесь примерные имена: исправьте файл в текстовом\n"
                               "редакторе или удалите его, тогда список можно будет править.");
        break;
    }
    for (int row = 1; row <= RosterRows; ++row) {
        const QString help = QStringLiteral("Ученики %1 ряда. Щелчок по имени отмечает ученика как присутствующего\n"
                                            "или снимает отметку; отмеченные печатаются в итогах марафона.\n"
                                            "Двойной щелчок или F2 — исправить имя (Enter сохраняет, Esc отменяет),\n"
                                            "Insert — добавить ученика, Delete — убрать выбранного.\n"
                                            "Список хранится в файле «%2» в папке класса.")
                                 .arg(row)
                                 .arg(RosterFileName);
        list(row)->setToolTip(help + state);
        list(row)->setAccessibleDescription(help + state);
    }
}

bool ClassRoster::mayEdit(QWidget* list)
{
    // Only a refused file blocks editing; sample names may be edited, and the first kept edit
    // writes the file with them.
    if (source_ != RosterSource::Refused)
        return true;
    Say(list, QStringLiteral("Список нельзя править, пока файл «%1» не прочитан: программа не пишет "
                                                 "поверх файла, который не смогла прочитать.\n"
                                                 "Исправьте файл в текстовом редакторе или удалите его.")
                                      .arg(RosterFileName));
    return false;
}

bool ClassRoster::mayAdd(QWidget* list, int row)
{
    // Counted on saved_, the roster as last written; a full row gets the box and the add is
    // refused.
    if (saved_.rows[row - 1].size() < MaxNamesInRow)
        return true;
    Say(list, QStringLiteral("В %1 ряду уже %2 имён: больше в списке ряда не помещается.")
                                      .arg(row)
                                      .arg(MaxNamesInRow));
    return false;
}

RosterKeeper::Outcome ClassRoster::keep(QWidget* list, int row, int index, const QString& name, bool isNew)
{
    // The name is checked before the index, so a refused name always gets its box.
    if (const QString problem = NameProblem(name); !problem.isEmpty()) {
        Say(list, problem);
        return Outcome::Refused;
    }
    Roster changed = saved_;
    QStringList& names = changed.rows[row - 1];
    // A new name may go at any index from 0 to the row's size, where size appends; an existing one
    // must be below size. Any other index is reported as Failed, without a box.
    if (index < 0 || index > names.size() || (!isNew && index == names.size()))
        return Outcome::Failed;
    if (isNew) {
        if (!mayAdd(list, row))
            return Outcome::Refused;
        names.insert(index, name);
    } else if (names[index] == name) {
        return Outcome::Kept;
    } else {
        names[index] = name;
    }
    return save(list, changed) ? Outcome::Kept : Outcome::Failed;
}

bool ClassRoster::remove(QWidget* list, int row, int index)
{
    Roster changed = saved_;
    QStringList& names = changed.rows[row - 1];
    if (index < 0 || index >= names.size())
        return false;
    // The index is already checked, so the question can name the pupil from the copy.
    const bool agreed =
        ActiveDialogs().question(list, QStringLiteral("Убрать ученика «%1» из списка %2 ряда?").arg(names[index]).arg(row));
    // Taken back whether or not the teacher agreed.
    TakeKeyboardBack(list);
    if (!agreed)
        return false;
    names.removeAt(index);
    return save(list, changed);
}

bool ClassRoster::save(QWidget* list, const Roster& roster)
{
    bool saved = false;
    Guarded(list, [&] {
        try {
            // stamp_ becomes what SaveRosterFile returns, so the next save passes the stamp of the
            // file as this save left it.
            stamp_ = SaveRosterFile(roster, stamp_);
        } catch (const RosterChangedOutside&) {
            // Shown as the file now is once the edit that tried has closed.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (const std::optional<QString> problem = lookAgain())
                        ActiveDialogs().error(page_, *problem);
                },
                Qt::QueuedConnection);
            // Rethrown so Guarded handles it and saved stays false; the queued look runs later
            // from the event loop, not inside this catch.
            throw;
        }
        saved_ = roster;
        // A first successful save of sample names makes them the class's file, so isClassRoster
        // turns true.
        source_ = RosterSource::File;
        saved = true;
    });
    // describe drops the sample or refused note from the tooltips once the file holds what the
    // lists show.
    if (saved)
        describe();
    else
        TakeKeyboardBack(list);
    return saved;
}
