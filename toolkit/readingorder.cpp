#include "readingorder.h"

#include <algorithm>

namespace {

using Part = std::vector<int>;

// The parts a free strip at right angles to the axis divides the controls into, in order
// along it; one part where no strip does.
std::vector<Part> Cut(const std::vector<QRect>& rects, Part part, bool across)
{
    const auto begin = [&](int i) { return across ? rects[i].top() : rects[i].left(); };
    const auto end = [&](int i) { return across ? rects[i].bottom() : rects[i].right(); };
    std::stable_sort(part.begin(), part.end(), [&](int a, int b) { return begin(a) < begin(b); });
    std::vector<Part> parts;
    int reach = 0;
    for (int i : part) {
        if (parts.empty() || begin(i) > reach) {
            parts.emplace_back();
            reach = end(i);
        }
        parts.back().push_back(i);
        reach = std::max(reach, end(i));
    }
    return parts;
}

bool SameLine(QRect a, QRect b)
{
    const auto within = [](int y, QRect r) { return y >= r.top() && y <= r.bottom(); };
    return within(a.center().y(), b) || within(b.center().y(), a);
}

// Whether a is read before b when nothing divides them.
bool Before(QRect a, QRect b)
{
    return SameLine(a, b) ? a.center().x() < b.center().x() : a.center().y() < b.center().y();
}

// Overlapping controls (pictures drawn into one another): each next is the one the fewest of
// the rest come before, the highest, then the leftmost, of equals.
void ByLines(const std::vector<QRect>& rects, Part part, Part& order)
{
    while (!part.empty()) {
        auto firstOf = part.begin();
        int fewest = -1;
        for (auto it = part.begin(); it != part.end(); ++it) {
            const int before = int(std::count_if(part.begin(), part.end(), [&](int other) {
                return other != *it && Before(rects[other], rects[*it]);
            }));
            const QRect r = rects[*it];
            const QRect f = rects[*firstOf];
            if (fewest < 0 || before < fewest ||
                (before == fewest && (r.top() < f.top() || (r.top() == f.top() && r.left() < f.left())))) {
                fewest = before;
                firstOf = it;
            }
        }
        order.push_back(*firstOf);
        part.erase(firstOf);
    }
}

void Read(const std::vector<QRect>& rects, Part part, Part& order)
{
    if (part.size() <= 1) {
        order.insert(order.end(), part.begin(), part.end());
        return;
    }
    for (bool across : {true, false}) {
        std::vector<Part> parts = Cut(rects, part, across);
        if (parts.size() > 1) {
            for (Part& each : parts)
                Read(rects, std::move(each), order);
            return;
        }
    }
    ByLines(rects, std::move(part), order);
}

} // namespace

std::vector<int> ReadingOrder(const std::vector<QRect>& rects)
{
    Part all(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i)
        all[i] = int(i);
    Part order;
    order.reserve(rects.size());
    Read(rects, std::move(all), order);
    return order;
}
