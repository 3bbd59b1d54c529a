#include "screens.h"

#include "lots.h"
#include "mainpage.h"
#include "results.h"
#include "screen.h"
#include "scoreboard.h"
#include "task1/property_match_screen.h"
#include "task2/code_syntax_screen.h"
#include "taskmenu.h"

#include <QCloseEvent>

template <typename T, typename... Args>
T* Screens::create(Args&&... args)
{
    T* screen = new T(std::forward<Args>(args)...);
    order_.push_back(screen);
    byName_.insert(screen->objectName(), screen);
    return screen;
}

Screens::Screens()
{
    auto* form1 = create<MainPage>();
    auto* form3 = create<LotsScreen>();
    auto* form4 = create<TaskMenu>(TaskMenus()[0]);
    Screen* form5 = create<PropertyMatchScreen>(PropertyVariants()[0], form4);
    Screen* form6 = create<PropertyMatchScreen>(PropertyVariants()[1], form4);
    Screen* form7 = create<PropertyMatchScreen>(PropertyVariants()[2], form4);
    auto* form8 = create<TaskMenu>(TaskMenus()[1]);
    Screen* form9 = create<CodeSyntaxScreen>(CodeSyntaxVariants()[0], form8);
    Screen* form10 = create<CodeSyntaxScreen>(CodeSyntaxVariants()[1], form8);
    Screen* form11 = create<CodeSyntaxScreen>(CodeSyntaxVariants()[2], form8);
    auto* form12 = create<TaskMenu>(TaskMenus()[2]);
    auto* form13 = create<TaskMenu>(TaskMenus()[3]);
    auto* form14 = create<ResultsScreen>(form1);
    auto* form15 = create<TaskMenu>(TaskMenus()[4]);

    // The report of the results names the pupils of the main page's lists, with their ticks.
    form14->setPupils([form1] { return form1->classPupils(); });
    form1->setNext(form3);
    form3->setNext(form4);
    form4->setRoutes({form5, form6, form7}, form1, form8);
    form8->setRoutes({form9, form10, form11}, form4, form12);
    form12->setRoutes({}, form8, form13);
    form13->setRoutes({}, form12, form15);
    form15->setRoutes({}, form13, form14);

    // The lesson goes forward: while a screen is up, the one its forward button leads to is
    // made ready to open.
    const std::pair<Screen*, Screen*> forward[] = {{form1, form3},   {form3, form4},   {form4, form8},  {form8, form12},
                                                   {form12, form13}, {form13, form15}, {form15, form14}};
    for (const auto& [from, to] : forward)
        from->setAhead(to);

    backOf_ = {{form3, form1},  {form4, form1},  {form5, form4},   {form6, form4},   {form7, form4},
               {form8, form4},  {form9, form8},  {form10, form8},  {form11, form8},  {form12, form8},
               {form13, form12}, {form14, form1}, {form15, form13}};
    for (Screen* screen : order_) {
        if (screen != form1)
            screen->installEventFilter(this);
    }

    scoreboard_ = new Scoreboard(this);
    // A name being typed on the main page keeps its keys: F5 waits until it is kept.
    scoreboard_->answerF5(form1, [form1] { return !form1->isEditingName(); });
    for (Screen* screen : order_) {
        if (screen != form1)
            scoreboard_->answerF5(screen);
    }
    connect(form1, &MainPage::scoreboardWanted, scoreboard_, [this, form1] { scoreboard_->open(form1); });
}

Screens::~Screens()
{
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        delete *it;
}

Screen* Screens::get(const QString& name) const { return byName_.value(name); }

bool Screens::eventFilter(QObject* watched, QEvent* event)
{
    // A close box goes one step back, as the screen's back button does, never to the main page:
    // its start button empties every row, and a stray click must not leave the teacher one
    // click from that. Nothing is recorded, as before, and the move is the usual one: the
    // target is shown, then the closed screen hidden.
    auto* closed = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Close && closed->isVisible()) {
        if (Screen* back = backOf_.value(watched))
            SwitchScreen(closed, back);
    }
    return QObject::eventFilter(watched, event);
}
