#pragma once

#include "decimal.h"

#include <QtGlobal>

#include <optional>

// A row that finishes a task before its first answer records its empty score field: an empty
// line, or one of blanks if a pupil typed them. That is a finished task that scored nothing,
// so every reader takes it as 0; any other line is read in the number form of TryParseDecimal.
template <typename Char>
std::optional<qint32> ScoreLineValue(const Char* begin, const Char* end)
{
    const Char* p = begin;
    while (p != end && *p == Char(' '))
        ++p;
    return p == end ? std::optional<qint32>(0) : TryParseDecimal(p, end);
}

// The lines of a row score file read as its bytes go by, in pieces of any size: a line ends at
// LF, a CR right before the LF belongs to the line end, and each line is read as ScoreLineValue
// reads it (nothing but blanks is 0; else an optional sign, digits and nothing else, in 32 bits).
// Only the beginning of the line being read is kept, so the memory used is the same however
// long the file or a line is, and a reader that stops at the end of what was written so far
// goes on where it stopped when more comes.
class ScoreLineStream {
public:
    // How many bytes of a line are kept for a message that quotes it.
    static constexpr int KeptLength = 41;

    struct Line {
        std::optional<qint32> value; // nothing when the line is not a number
        qint64 length;               // in bytes, line end excluded
        const char* kept;            // its first min(length, KeptLength) bytes
    };

    // Reads n more bytes; line(const Line&) is called for each line they end.
    template <typename F>
    void feed(const char* p, qsizetype n, F&& line)
    {
        for (const char* const end = p + n; p != end; ++p) {
            const char c = *p;
            if (pendingCr_) {
                pendingCr_ = false;
                if (c == '\n') {
                    endLine(line);
                    continue;
                }
                take('\r');
            }
            if (c == '\n')
                endLine(line);
            else if (c == '\r')
                pendingCr_ = true;
            else
                take(c);
        }
    }

    // The bytes are over: a last line without its line end is a line too (blanks alone included),
    // a CR at its very end included. To see what a file would read as now without ending its line, finish a copy.
    template <typename F>
    void finish(F&& line)
    {
        if (pendingCr_) {
            pendingCr_ = false;
            take('\r');
        }
        if (length_ > 0)
            endLine(line);
    }

    // Some bytes of a line have come that no line end has ended yet.
    bool inLine() const { return length_ > 0 || pendingCr_; }

private:
    enum class State { Blanks, Sign, Digits, Bad };

    void take(char c)
    {
        if (length_ < KeptLength)
            kept_[length_] = c;
        ++length_;
        const unsigned digit = static_cast<unsigned char>(c) - unsigned('0');
        switch (state_) {
        case State::Blanks:
            if (c == ' ')
                return;
            if (c == '+' || c == '-') {
                negative_ = c == '-';
                state_ = State::Sign;
                return;
            }
            [[fallthrough]];
        case State::Sign:
        case State::Digits:
            if (digit > 9) {
                state_ = State::Bad;
                return;
            }
            value_ = value_ * 10 + digit;
            state_ = value_ > (negative_ ? 2147483648LL : 2147483647LL) ? State::Bad : State::Digits;
            return;
        case State::Bad:
            return;
        }
    }

    template <typename F>
    void endLine(F& line)
    {
        std::optional<qint32> value;
        if (state_ == State::Digits)
            value = static_cast<qint32>(negative_ ? -value_ : value_);
        else if (state_ == State::Blanks)
            value = 0;
        line(Line{value, length_, kept_});
        state_ = State::Blanks;
        negative_ = false;
        value_ = 0;
        length_ = 0;
    }

    State state_ = State::Blanks;
    bool negative_ = false;
    bool pendingCr_ = false;
    qint64 value_ = 0;
    qint64 length_ = 0;
    char kept_[KeptLength] = {};
};
