#pragma once

#include "array_exercise.h"
#include "constructor_variants.h"
#include "palette_rules.h"
#include "screen.h"

#include <array>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The single window Form1 of a constructor program: the palette on the left shows and hides
// the controls of the array exercise on the work panel to its right.
class ConstructorWindow : public Screen {
    Q_OBJECT
public:
    ConstructorWindow(const ConstructorVariant& variant, const ConstructorTask& task);
    // With the built-in words of the variant's row.
    explicit ConstructorWindow(const ConstructorVariant& variant);

    const ArrayExercise& exercise() const { return exercise_; }

private:
    void buildTop();
    void buildPalette();
    void buildWorkPanel();
    QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, QRect at);

    void BitBtn1Click();
    void KindButtonClick(Kind kind);
    void BitBtn3Click();
    void Edit1KeyPress(QKeyEvent* event);
    void BitBtn2Click();
    void Button5Click();
    void Button6Click();

    QWidget*& control(Control c);
    void setShown(Controls controls, bool shown);

    const ConstructorVariant& variant_;
    ConstructorTask task_;
    PaletteRules palette_;
    ArrayExercise exercise_;

    QComboBox* tasks_ = nullptr;     // ComboBox2
    QLineEdit* score_ = nullptr;
    QFrame* palettePanel_ = nullptr; // Panel1
    QFrame* workPanel_ = nullptr;    // Panel2
    std::array<QPushButton*, KindCount> kindButtons_{};
    QPushButton* exit_ = nullptr;    // BitBtn2
    QPushButton* clear_ = nullptr;   // BitBtn3
    QLineEdit* count_ = nullptr;     // Edit1
    QPushButton* enter_ = nullptr;   // Button5
    QPushButton* evaluate_ = nullptr; // Button6
    QPlainTextEdit* elements_ = nullptr; // Memo1
    QPlainTextEdit* listing_ = nullptr;  // Memo2
    QComboBox* codes_ = nullptr;     // ComboBox1
    QLineEdit* verdict_ = nullptr;   // Edit2
    QLabel* answerCaption_ = nullptr; // Label2
    QLineEdit* answer_ = nullptr;    // Edit3
    std::array<QWidget*, AllControls.size()> controls_{};
};
