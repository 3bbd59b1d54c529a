#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// The rules of the locomotive, without widgets: five words, each beginning with the last letter
// of the one before. Every exit from a word field tests what it holds against the word's
// expected tail, exactly, whatever happened before: a right word scores +1 and passes its last
// letter to the next word; anything else, the empty text included, scores -1 and undoes nothing.
class WordChain {
public:
    explicit WordChain(const std::array<QString, 5>& tails) : tails_(tails) {}

    struct Outcome {
        bool right;
        int nextWord;   // 2..5: the word whose letter label gets `letter`; 0 when none does
        QString letter;
    };

    // word 1..5; text the field's whole text.
    Outcome test(int word, const QString& text);

    qint32 score() const { return score_; }

private:
    std::array<QString, 5> tails_;
    qint32 score_ = 0;
};
