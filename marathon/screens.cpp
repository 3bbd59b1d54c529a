#include "screens.h"

#include "lots.h"
#include "mainpage.h"
#include "pageroutes.h"
#include "results.h"
#include "screen.h"
#include "scoreboard.h"
#include "task1/property_match_screen.h"
#include "task2/code_syntax_screen.h"
#include "taskmenu.h"

#include <QCloseEvent>
#include <algorithm>

Screens::Screens()
{
    auto* form1 = new MainPage;
    mainPage_ = form1;
    built_.insert(form1->objectName(), form1);
    buildOrder_.push_back(form1);
    scoreboard_ = new Scoreboard(this);
    // A name being typed on the main page keeps its keys: F5 waits until it is kept.
    scoreboard_->answerF5(form1, [form1] { return !form1->isEditingName(); });
    connect(form1, &MainPage::scoreboardWanted, scoreboard_, [this, form1] { scoreboard_->open(form1); });
    form1->setTasksLook([this] { return lookAtTasks(); });

    add(form1->objectName(), form1->windowTitle(), [form1] { return form1; });
    add(QStringLiteral("Form3"), LotsScreen::Title, [this] {
        auto* lots = new LotsScreen;
        lots->setNext(link(QStringLiteral("Form4")));
        return lots;
    });
    // A task menu with its rows' screens (none where the rows play in programs of their own).
    const auto menu = [this](int task, std::array<const char*, 3> rows, const char* back, const char* forward) {
        return [this, task, rows, back, forward] {
            auto* screen = new TaskMenu(TaskMenus()[task]);
            std::array<ScreenLink, 3> rowLinks;
            for (int i = 0; i < 3; ++i) {
                if (rows[i])
                    rowLinks[i] = link(QString::fromUtf8(rows[i]));
            }
            screen->setRoutes(rowLinks, link(QString::fromUtf8(back)), link(QString::fromUtf8(forward)));
            return screen;
        };
    };
    const auto menuTitle = [](int task) { return QString::fromUtf8(TaskMenus()[task].title); };
    add(QStringLiteral("Form4"), menuTitle(0), menu(0, {"Form5", "Form6", "Form7"}, "Form1", "Form8"));
    for (int row = 0; row < 3; ++row) {
        const PropertyVariant& variant = PropertyVariants()[row];
        add(QString::fromUtf8(variant.screen), QString::fromUtf8(variant.title),
            [this, &variant, row] {
                return new PropertyMatchScreen(variant, tasks_.tasks().matching[row], get(QStringLiteral("Form4")));
            });
    }
    add(QStringLiteral("Form8"), menuTitle(1), menu(1, {"Form9", "Form10", "Form11"}, "Form4", "Form12"));
    for (int row = 0; row < 3; ++row) {
        const CodeSyntaxVariant& variant = CodeSyntaxVariants()[row];
        add(QString::fromUtf8(variant.screen), QString::fromUtf8(variant.title),
            [this, &variant, row] {
                return new CodeSyntaxScreen(variant, tasks_.tasks().syntax[row], get(QStringLiteral("Form8")));
            });
    }
    add(QStringLiteral("Form12"), menuTitle(2), menu(2, {}, "Form8", "Form13"));
    add(QStringLiteral("Form13"), menuTitle(3), menu(3, {}, "Form12", "Form15"));
    add(QStringLiteral("Form14"), ResultsScreen::Title, [this, form1] {
        auto* results = new ResultsScreen(form1);
        results->setTasksName([this] { return TasksName(tasks_.tasks()); });
        // The report of the results names the pupils of the main page's lists, with their ticks.
        results->setPupils([form1] { return form1->classPupils(); });
        return results;
    });
    add(QStringLiteral("Form15"), menuTitle(4), menu(4, {}, "Form13", "Form14"));

    backOf_ = {{"Form3", "Form1"},  {"Form4", "Form1"},   {"Form5", "Form4"},   {"Form6", "Form4"},
               {"Form7", "Form4"},  {"Form8", "Form4"},   {"Form9", "Form8"},   {"Form10", "Form8"},
               {"Form11", "Form8"}, {"Form12", "Form8"},  {"Form13", "Form12"}, {"Form14", "Form1"},
               {"Form15", "Form13"}};
    // The lesson goes forward: while a screen is up, the one its forward button leads to is
    // made ready to open.
    aheadOf_ = {{"Form1", "Form3"},   {"Form3", "Form4"},   {"Form4", "Form8"},   {"Form8", "Form12"},
                {"Form12", "Form13"}, {"Form13", "Form15"}, {"Form15", "Form14"}};
    form1->setNext(link(QStringLiteral("Form3")));
    AddPageRoute(form1);
    form1->setAhead(link(aheadOf_.value(form1->objectName())));
}

Screens::~Screens()
{
    for (auto it = buildOrder_.rbegin(); it != buildOrder_.rend(); ++it)
        delete *it;
}

void Screens::add(const QString& name, const QString& title, std::function<Screen*()> build)
{
    entries_.push_back({name, title, std::move(build)});
}

const Screens::Entry* Screens::entry(const QString& name) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    return found != entries_.end() ? &*found : nullptr;
}

ScreenLink Screens::link(const QString& name) const
{
    const Entry* to = entry(name);
    return {to ? to->title : QString(), [this, name] { return get(name); }};
}

Screen* Screens::get(const QString& name) const
{
    if (Screen* screen = built_.value(name))
        return screen;
    const Entry* entry = this->entry(name);
    if (!entry)
        return nullptr;
    Screen* screen = entry->build();
    Q_ASSERT(screen->objectName() == name);
    built_.insert(name, screen);
    buildOrder_.push_back(screen);
    auto* self = const_cast<Screens*>(this);
    screen->installEventFilter(self);
    scoreboard_->answerF5(screen);
    AddPageRoute(screen);
    const QString ahead = aheadOf_.value(name);
    if (!ahead.isEmpty())
        screen->setAhead(link(ahead));
    return screen;
}

std::optional<QString> Screens::lookAtTasks()
{
    const int before = tasks_.generation();
    std::optional<QString> problem = tasks_.lookAgain();
    if (tasks_.generation() != before)
        dropTaskScreens();
    return problem;
}

void Screens::dropTaskScreens()
{
    for (const char* name : {"Form5", "Form6", "Form7", "Form9", "Form10", "Form11"}) {
        Screen* screen = built_.value(QString::fromLatin1(name));
        if (!screen || screen->isVisible())
            continue;
        built_.remove(QString::fromLatin1(name));
        buildOrder_.erase(std::find(buildOrder_.begin(), buildOrder_.end(), screen));
        all_.clear();
        delete screen;
    }
}

const std::vector<Screen*>& Screens::all() const
{
    if (all_.empty()) {
        for (const Entry& entry : entries_)
            all_.push_back(get(entry.name));
    }
    return all_;
}

bool Screens::eventFilter(QObject* watched, QEvent* event)
{
    // A close box goes one step back, as the screen's back button does, never to the main page:
    // its start button empties every row, and a stray click must not leave the teacher one
    // click from that. Nothing is recorded, as before, and the move is the usual one: the
    // target is shown, then the closed screen hidden.
    auto* closed = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Close && closed->isVisible()) {
        const QString back = backOf_.value(watched->objectName());
        if (!back.isEmpty())
            SwitchScreen(closed, get(back));
    }
    return QObject::eventFilter(watched, event);
}
