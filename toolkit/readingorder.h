#pragma once

#include <QRect>
#include <vector>

// The order in which a page of controls is read, for Tab: top to bottom, left to right, and a
// column of controls read down before the one beside it. The page is cut wherever a free strip
// runs right across it (bands, read one after the other) or else right down it (columns, read
// left to right), and each part again in the same way. Controls that overlap so that no strip divides
// them are read line by line: two share a line when the middle of either lies within the
// other's height.
// Returns the indices of rects in that order.
std::vector<int> ReadingOrder(const std::vector<QRect>& rects);
