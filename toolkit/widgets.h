#pragma once

#include "pictures.h"

#include <QBasicTimer>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <optional>

class Animation;
class QRadioButton;

// A flat button: a picture, an optional caption, and a name a screen reader says when there is
// no caption. Tab reaches it; a click leaves the focus where it was. A picture given by its
// file is decoded when it is first drawn or looked at, so screens built at start and shown
// later cost no decoding.
class PictureButton : public QToolButton {
    Q_OBJECT
public:
    PictureButton(QWidget* parent, const QString& name, const QString& accessibleName,
                  const QString& picture = QString(), const QString& caption = QString());
    // A picture from outside (a teacher's lot), shown as it is, scaled when the window grows.
    void setPicture(const QPixmap& picture);
    // Draws the picture at this size; one of ours is drawn from its larger file when enlarged.
    void setPictureSize(QSize size);
    // Size of the file the shown picture was made from (decoding it if not done yet).
    QSize sourceSize() const;
    // Decodes the picture for its present size now, ahead of its first show.
    void prepare() const { sourceSize(); }

    struct Source; // the picture as decoded from its file, shared with the icons drawn from it

private:
    std::shared_ptr<Source> source_;
};

// A picture, still or animated (give it an accessible name when it carries meaning), drawn into
// its rectangle either keeping its proportions (centred) or stretched. It is decoded when first
// shown, straight to the size it is drawn at; an animation loops for ever but runs only while
// the picture can be seen.
class Picture : public QWidget {
    Q_OBJECT
public:
    enum class Fit { Proportional, Stretch };
    Picture(QWidget* parent, const QString& name, const QString& path, Fit fit = Fit::Proportional);
    ~Picture() override;

    bool isAnimated();
    bool isRunning() const;
    int frameCount();
    // The size of the file the picture is drawn from.
    QSize pictureSize();
    // Decodes the picture for its present size now, ahead of its first show.
    void prepare() { load(); }
    // Whether it is decoded for its present size.
    bool isReady() const { return loaded_ && loadedFor_ == deviceSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void load();
    QSize deviceSize() const;
    QRect drawnRect(QSize pixels) const;

    QString path_;
    QSize designed_;
    Fit fit_;
    bool loaded_ = false;
    QSize loadedFor_;
    QImage still_;
    QSize stillSource_;
    std::unique_ptr<Animation> animation_;
    QBasicTimer timer_;
};

// A captioned box of radio items in one column. selectionChanged fires only when the selected
// item changes, by mouse or keyboard; a click on the selected item is no event.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items);
    QRadioButton* item(int index) const;
    // 0-based index of the selected item, -1 for none.
    int selected() const;

Q_SIGNALS:
    void selectionChanged(int index);

private:
    QButtonGroup group_;
};

// A drop-down list whose open list stays inside its window: a long list or long items would
// otherwise spill over the screen's edge or over another program.
class WindowList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    // The colour of the open list's items. The open list is a window of its own and does not
    // take the colour of the closed one; it is built when first opened, so that until then a
    // new font (the window laid out, enlarged) does not lay its items out again each time.
    void setOpenTextColor(const QColor& color) { openTextColor_ = color; }
    void showPopup() override;

private:
    QColor openTextColor_;
};

// A coloured panel that reports clicks.
class ClickPanel : public QFrame {
    Q_OBJECT
public:
    ClickPanel(QWidget* parent, const QString& name, const QColor& color);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
