#pragma once

#include <QWidget>

#include <optional>

// A row's total as a horizontal bar from a zero line: to the right for a positive total, to the
// left for a negative one. The three rows share one scale, so their bars compare at a glance,
// and their zero lines stand one under the other.
class RowBar : public QWidget {
    Q_OBJECT
public:
    RowBar(QWidget* parent, int row);

    // The value drawn (nothing: no bar, only the zero line) and the range the bar's width
    // stands for, lowest to highest; the zero line is where 0 falls in it.
    void setValue(std::optional<double> value, double lowest, double highest);

    std::optional<double> value() const { return value_; }
    // Where the zero line is drawn and where the bar ends, in the widget's pixels.
    int zeroX() const;
    int endX() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int xOf(double v) const;

    std::optional<double> value_;
    double lowest_ = 0;
    double highest_ = 1;
};
