/*
 * Scores one tested word of the chain by a wrapping ±1 and names the letter passed on.
 */
#include "word_chain.h"

#include "wrapping.h"

WordChain::Outcome WordChain::test(int word, const QString& text)
{
    if (text != tails_[word - 1]) {
        score_ = WrapSub(score_, 1);
        return {false, 0, QString()};
    }
    score_ = WrapAdd(score_, 1);
    if (word == 5)
        return {true, 0, QString()};
    return {true, word + 1, text.right(1)};
}
