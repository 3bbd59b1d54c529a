#pragma once

#include "screen.h"

class PictureButton;

// The drawing of lots: each row picks a gear and gets the lot picture hidden under it.
class LotsScreen : public Screen {
    Q_OBJECT
public:
    static const QString Title;

    LotsScreen();
    void setNext(ScreenLink firstMenu) { next_ = std::move(firstMenu); }

private:
    void loadLot(PictureButton* gear, const QString& file);
    void SpeedButton4Click();

    ScreenLink next_;
};

// Reads a lot picture (a Windows bitmap) with the colour of its bottom-left pixel made
// transparent; throws Failure when it is missing or no bitmap.
QPixmap LoadLotPicture(const QString& file);
