#include "lyrics/lyricsframe.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cstring>

namespace {

// The text as glyph outlines, one path per glyph plus one for the underline, with the top of the line at
// `lineTop`. Per glyph, because Qt's antialiasing rasteriser slows down sharply with the size of one path:
// a line of Chinese text filled glyph by glyph costs a fraction of the same line filled as one path.
// Only glyphs whose ink meets `reach` are outlined: a line from the network may be far wider than the
// frame, and outlining all of it would cost time and memory in proportion to its length.
QList<QPainterPath> glyphOutlines(const QString &text, const QFont &font, QPointF lineTop,
                                  const QRectF &reach)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<QPainterPath> outlines;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont rawFont = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QPointF origin = lineTop + positions[i];
            if (rawFont.boundingRect(glyphs[i]).translated(origin).intersects(reach))
                outlines << rawFont.pathForGlyph(glyphs[i]).translated(origin);
        }
    }
    if (font.underline()) {
        const QFontMetricsF metrics(font);
        const QRectF underline(lineTop.x(), lineTop.y() + metrics.ascent() + metrics.underlinePos(),
                               metrics.horizontalAdvance(text), metrics.lineWidth());
        QPainterPath path;
        path.addRect(underline & reach);
        outlines << path;
    }
    return outlines;
}

// The text's coverage in device pixels, rasterised once: the shadow, the fill and the highlight are each
// this mask tinted, which costs far less than filling the outlines again.
struct Coverage {
    QImage mask;
    QPoint topLeft;
};

// Only the part of the outlines inside `limit` (device pixels) is rasterised.
Coverage rasterise(const QList<QPainterPath> &outlines, qreal ratio, const QRect &limit)
{
    QRectF bounds;
    for (const QPainterPath &outline : outlines)
        bounds |= outline.boundingRect();
    // One pixel of margin for the antialiased edge.
    const QRect area =
        QRectF(bounds.topLeft() * ratio, bounds.size() * ratio).toAlignedRect().adjusted(-1, -1, 1, 1) &
        limit;
    if (area.isEmpty())
        return {};
    Coverage coverage{QImage(area.size(), QImage::Format_ARGB32_Premultiplied), area.topLeft()};
    coverage.mask.fill(Qt::transparent);
    QPainter painter(&coverage.mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-area.topLeft());
    painter.scale(ratio, ratio);
    for (const QPainterPath &outline : outlines)
        painter.fillPath(outline, Qt::white);
    return coverage;
}

// The mask filled with `brush` (given in logical coordinates) where it covers the text.
QImage tinted(const Coverage &coverage, const QBrush &brush, qreal ratio)
{
    QImage layer(coverage.mask.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&layer);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.translate(-coverage.topLeft);
    painter.scale(ratio, ratio);
    painter.fillRect(QRectF(QPointF(coverage.topLeft) / ratio, QSizeF(layer.size()) / ratio), brush);
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, coverage.mask);
    return layer;
}

void drawBackground(QPainter &painter, const LyricsFrameContent &content, QSize size)
{
    if (content.backgroundBrush)
        painter.fillRect(QRectF(QPointF(0, 0), size), QColor::fromRgba(*content.backgroundBrush));
}

// Mode 1 runs from the top of the text box to its bottom; mode 2 reaches colour 2 at half height and is
// mirrored back to colour 1 at the bottom; any other mode is a plain fill with colour 1.
QBrush makeBrush(int mode, const std::array<QRgb, 2> &colours, const QRectF &textBox)
{
    if (mode != 1 && mode != 2)
        return QColor::fromRgba(colours[0]);
    const qreal reach = mode == 1 ? textBox.height() : textBox.height() / 2;
    QLinearGradient gradient(textBox.topLeft(), textBox.topLeft() + QPointF(0, reach));
    gradient.setColorAt(0, QColor::fromRgba(colours[0]));
    gradient.setColorAt(1, QColor::fromRgba(colours[1]));
    gradient.setSpread(QGradient::ReflectSpread);
    return gradient;
}

// The outline first, then the fill over its inner half. The painter draws in device pixels; the pen is in
// logical ones. The gradient spans the whole text box, also where only part of it is highlighted, so a
// highlighted part keeps the shading.
void drawStyledText(QPainter &painter, const QList<QPainterPath> &outlines, const Coverage &coverage,
                    const QRectF &textBox, qreal ratio, const std::optional<QRgb> &pen, int mode,
                    const std::array<QRgb, 2> &colours)
{
    if (pen) {
        painter.save();
        painter.scale(ratio, ratio);
        for (const QPainterPath &outline : outlines)
            painter.strokePath(outline, QPen(QColor::fromRgba(*pen), 1.0));
        painter.restore();
    }
    painter.drawImage(coverage.topLeft, tinted(coverage, makeBrush(mode, colours, textBox), ratio));
}

// Copies the columns [from, to) of `source`, whose top-left lies at `origin` of `target`, into `target`.
void copyColumns(QImage &target, const QImage &source, QPoint origin, int from, int to)
{
    const qsizetype bytes = qsizetype(to - from) * 4;
    for (int y = 0; y < source.height(); ++y) {
        const uchar *row = source.constScanLine(y) + qsizetype(from - origin.x()) * 4;
        std::memcpy(target.scanLine(origin.y() + y) + qsizetype(from) * 4, row, bytes);
    }
}

} // namespace

QRgb toArgb(int colour, int alpha, bool useAlpha)
{
    if (!useAlpha || alpha >= 256)
        alpha = 255;
    else if (alpha < 0)
        alpha = 0;
    return qRgba(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, alpha);
}

QImage drawLyricsFrame(const LyricsFrameContent &content, QSize size, qreal devicePixelRatio)
{
    return LyricsFrame(content, size, devicePixelRatio).image();
}

qreal textShareBefore(const QString &text, const QFont &font, qsizetype index)
{
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    if (width <= 0)
        return 0;
    return std::clamp(metrics.horizontalAdvance(text.left(std::max<qsizetype>(index, 0))) / width, 0.0, 1.0);
}

LyricsFrame::LyricsFrame(const LyricsFrameContent &content, QSize size, qreal devicePixelRatio)
    : m_content(content)
    , m_ratio(devicePixelRatio)
    , m_image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied)
{
    m_image.fill(Qt::transparent);
    if (!m_image.isNull()) {
        // Drawn in device pixels, so the text's coverage lines up with the frame's pixels.
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.save();
        painter.scale(m_ratio, m_ratio);
        drawBackground(painter, content, size);
        painter.restore();
        drawPlainText(painter, size);
    }
    m_strip = QRect(m_maskTopLeft, m_mask.size()) & m_image.rect();
    m_plainStrip = m_image.copy(m_strip);
    m_column = m_strip.left();
    m_image.setDevicePixelRatio(m_ratio);
    setHighlight(content.highlightPercent);
}

// The text one line high, its box centred both ways: shadow, outline and fill.
void LyricsFrame::drawPlainText(QPainter &painter, QSize size)
{
    if (!m_content.font || m_content.text.isEmpty())
        return;
    const QFontMetricsF metrics(*m_content.font);
    const QSizeF box(metrics.horizontalAdvance(m_content.text), metrics.height());
    m_textBox = QRectF(QPointF((size.width() - box.width()) / 2, (size.height() - box.height()) / 2), box);
    // The text box, measured whole, places the text and its gradient; only what can show in the frame is
    // outlined and rasterised, the shadow's offset and the outline's width included.
    const qreal margin = m_content.shadowOffset + 2;
    const QRectF reach = QRectF(QPointF(0, 0), size).adjusted(-margin, -margin, margin, margin);
    m_outlines = glyphOutlines(m_content.text, *m_content.font, m_textBox.topLeft(), reach);
    // The coverage keeps a line's height of room around the frame, so no glyph that shows is cut while it
    // is rasterised: a cut glyph's antialiased edge comes out a shade different.
    const qreal room = margin + box.height();
    const QRectF limit = QRectF(QPointF(0, 0), size).adjusted(-room, -room, room, room);
    const Coverage coverage = rasterise(
        m_outlines, m_ratio, QRectF(limit.topLeft() * m_ratio, limit.size() * m_ratio).toAlignedRect());
    if (coverage.mask.isNull())
        return;
    if (m_content.shadowBrush) {
        const int shift = qRound(m_content.shadowOffset * m_ratio);
        painter.drawImage(coverage.topLeft + QPoint(shift, shift),
                          tinted(coverage, QColor::fromRgba(*m_content.shadowBrush), m_ratio));
    }
    drawStyledText(painter, m_outlines, coverage, m_textBox, m_ratio, m_content.textPen,
                   m_content.textGradient, m_content.textColours);
    m_mask = coverage.mask;
    m_maskTopLeft = coverage.topLeft;
}

// The text's area drawn in the highlight style over the plain text.
void LyricsFrame::drawHighlightedStrip()
{
    m_highlightedStrip = m_plainStrip.copy();
    QPainter painter(&m_highlightedStrip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-m_strip.topLeft());
    drawStyledText(painter, m_outlines, {m_mask, m_maskTopLeft}, m_textBox, m_ratio, m_content.highlightPen,
                   m_content.highlightGradient, m_content.highlightColours);
}

int LyricsFrame::highlightColumn(qreal percent) const
{
    // All of it, outline included, at 100; otherwise the share of the text box from its left edge.
    if (percent >= 100)
        return m_strip.right() + 1;
    if (percent <= 0)
        return m_strip.left();
    const qreal edge = (m_textBox.left() + m_textBox.width() * percent / 100) * m_ratio;
    return std::clamp(qRound(edge), m_strip.left(), m_strip.right() + 1);
}

QRect LyricsFrame::setHighlight(qreal percent)
{
    const int column = highlightColumn(percent);
    if (column == m_column)
        return {};
    if (m_highlightedStrip.isNull())
        drawHighlightedStrip();
    const int from = std::min(column, m_column);
    const int to = std::max(column, m_column);
    copyColumns(m_image, column > m_column ? m_highlightedStrip : m_plainStrip, m_strip.topLeft(), from, to);
    m_column = column;
    return QRect(from, m_strip.top(), to - from, m_strip.height());
}
