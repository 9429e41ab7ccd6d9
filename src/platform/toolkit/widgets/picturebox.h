#pragma once

#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

// A picture box: shows a picture scaled to fit (aspect kept, centred), or plays a looping animation.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // The picture from image file bytes (PNG, JPEG, GIF, SVG, ...); empty or undecodable bytes clear it.
    void setPictureBytes(const QByteArray &bytes);
    void setPicture(const QPixmap &picture);
    bool hasPicture() const { return !m_picture.isNull(); }
    const QPixmap &picture() const { return m_picture; }

    // Frames of the animation, shown one after another every `intervalMs` while it plays.
    void setAnimation(QList<QPixmap> frames, int intervalMs);
    void playAnimation(bool play);
    bool isAnimationPlaying() const { return m_animationPlaying; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void nextFrame();
    void takeBackdrop();
    void dropBackdrop();

    QPixmap m_picture;
    QList<QPixmap> m_frames;
    qsizetype m_frame = 0;
    QTimer m_animationTimer;
    // Played, though its timer rests while the box is out of sight (its window hidden or minimized).
    bool m_animationPlaying = false;
    QPixmap m_backdrop;
    bool m_takingBackdrop = false;
};
