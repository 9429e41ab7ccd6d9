#include "platform/toolkit/widgets/picturebox.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
    , m_animationTimer(this)
{
    connect(&m_animationTimer, &QTimer::timeout, this, &PictureBox::nextFrame);
}

void PictureBox::setPictureBytes(const QByteArray &bytes)
{
    setPicture(QPixmap::fromImage(QImage::fromData(bytes)));
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureBox::setAnimation(QList<QPixmap> frames, int intervalMs)
{
    m_frames = std::move(frames);
    m_frame = 0;
    m_animationTimer.setInterval(intervalMs);
    update();
}

void PictureBox::playAnimation(bool play)
{
    m_animationPlaying = play && !m_frames.isEmpty();
    if (m_animationPlaying && isVisible()) {
        m_animationTimer.start();
        takeBackdrop();
    } else {
        m_animationTimer.stop();
        dropBackdrop();
    }
    update();
}

void PictureBox::nextFrame()
{
    m_frame = (m_frame + 1) % m_frames.size();
    if (m_backdrop.isNull() || m_backdrop.devicePixelRatio() != devicePixelRatioF())
        takeBackdrop();
    update();
}

// Each frame of a running animation is drawn over a copy of what lies beneath the box, so
// the widgets behind it (a styled panel) need not be painted again several times a second.
void PictureBox::takeBackdrop()
{
    dropBackdrop();
    if (!isVisible())
        return;
    QWidget *top = window();
    m_takingBackdrop = true;
    m_backdrop = top->grab(QRect(mapTo(top, QPoint(0, 0)), size()));
    m_takingBackdrop = false;
    setAttribute(Qt::WA_OpaquePaintEvent, !m_backdrop.isNull());
}

// Without the opaque mark the widgets behind are painted again, so a copy taken now shows them.
void PictureBox::dropBackdrop()
{
    m_backdrop = QPixmap();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

bool PictureBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Hide:
        // Frames nobody sees need no timer; showing the box again (or its window) starts it again.
        m_animationTimer.stop();
        break;
    case QEvent::Show:
        if (m_animationPlaying)
            m_animationTimer.start();
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        // Taken again at the next frame, when the window has settled.
        dropBackdrop();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_takingBackdrop)
        return;
    QPainter painter(this);
    if (!m_backdrop.isNull())
        painter.drawPixmap(0, 0, m_backdrop);
    const QPixmap &shown = m_frames.isEmpty() ? m_picture : m_frames.at(m_frame);
    if (shown.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF size = shown.deviceIndependentSize();
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawPixmap(target, shown, QRectF(shown.rect()));
}
