#pragma once

#include <QIcon>
#include <QStyle>

// The signs of our message, error and question boxes, drawn at whatever size they are shown:
// the style's own are 32 px pictures that a box enlarged for a projector would blur. A null
// icon for any other.
QIcon BoxIcon(QStyle::StandardPixmap which);
