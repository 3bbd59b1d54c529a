#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class Screen;
class Scoreboard;

// The fourteen screens of the marathon, created once in their fixed order and kept until the
// program ends; any handler may reach any of them by name.
class Screens : public QObject {
    Q_OBJECT
public:
    Screens();
    ~Screens() override;

    Screen* get(const QString& name) const;
    const std::vector<Screen*>& all() const { return order_; }
    Screen* mainPage() const { return order_.front(); }
    // The board of the rows' totals, beside the screens and outside their moves.
    Scoreboard* scoreboard() const { return scoreboard_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename T, typename... Args>
    T* create(Args&&... args);

    std::vector<Screen*> order_;
    QHash<QString, Screen*> byName_;
    // Where each screen's own back button leads; its close box goes there too.
    QHash<const QObject*, Screen*> backOf_;
    Scoreboard* scoreboard_;
};
