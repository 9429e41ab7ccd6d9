#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRect>
#include <QRgb>
#include <QString>

#include <array>
#include <optional>

class QPainter;

// Everything one frame of the desktop lyrics is drawn from: the text and its look. Colours are ARGB
// (0xAARRGGBB); an empty optional means that part is not drawn.
struct LyricsFrameContent {
    QString text;
    // How much of the text box, from the left, is drawn in the highlight style: 0..100.
    qreal highlightPercent = 0;
    // Fill colours, start and end of the gradient (the first alone for a plain fill), and the fill mode:
    // 0 plain, 1 vertical gradient over the text box, 2 the same mirrored at half height.
    std::array<QRgb, 2> textColours{};
    int textGradient = 0;
    std::optional<QRgb> textPen;
    std::array<QRgb, 2> highlightColours{};
    int highlightGradient = 0;
    std::optional<QRgb> highlightPen;
    std::optional<QRgb> shadowBrush;
    int shadowOffset = 0;
    // None when no face could be made: then no text is drawn.
    std::optional<QFont> font;
    std::optional<QRgb> backgroundBrush;

    bool operator==(const LyricsFrameContent &) const = default;
};

// A Windows colour 0x00BBGGRR (the high byte ignored) as ARGB. Without `useAlpha`, or with an alpha of
// 256 or more, the colour is opaque; a negative alpha gives 0.
QRgb toArgb(int colour, int alpha, bool useAlpha);

// One frame of `size` logical pixels at `devicePixelRatio`: transparent but for the background, the text
// one line high and centred both ways as an outlined path over its shadow, filled as the content says.
QImage drawLyricsFrame(const LyricsFrameContent &content, QSize size, qreal devicePixelRatio = 1.0);

// The share of the text's width, 0..1, that lies before the UTF-16 position `index`, in `font`.
qreal textShareBefore(const QString &text, const QFont &font, qsizetype index);

// A frame drawn once for its text and look, which then follows a changing highlight share by copying
// columns from the text's area drawn both ways: a step of the karaoke sweep costs a few columns, not a
// frame. Device pixels throughout.
class LyricsFrame {
public:
    LyricsFrame(const LyricsFrameContent &content, QSize size, qreal devicePixelRatio);

    // The frame with the highlight set last (at first the content's own).
    const QImage &image() const { return m_image; }
    // Shows `percent` (0..100) of the text box in the highlight style; gives the area that changed, empty
    // when no column did.
    QRect setHighlight(qreal percent);

private:
    void drawPlainText(QPainter &painter, QSize size);
    void drawHighlightedStrip();
    int highlightColumn(qreal percent) const;

    LyricsFrameContent m_content;
    qreal m_ratio;
    QImage m_image;
    // The text's area of the frame, and that area without and with the highlight; the frame outside it
    // never changes.
    QRect m_strip;
    QImage m_plainStrip;
    QImage m_highlightedStrip;
    // Kept from drawing the frame, to draw the highlighted strip when it is first needed.
    QList<QPainterPath> m_outlines;
    QImage m_mask;
    QPoint m_maskTopLeft;
    QRectF m_textBox;
    // The first column not drawn in the highlight style.
    int m_column = 0;
};
