#pragma once

#include <QImage>
#include <QRegion>

class QWidget;

// Where a frame is drawn at all (alpha above 0), rounded out to a grid of `cell` × `cell` pixels: the
// part of a translucent window that should take the pointer, as a pixel of alpha 0 of a layered window
// lets it through. The grid closes the gaps between a glyph's strokes narrower than a cell, so a click
// on a character does not fall through between its strokes, and keeps the region to a few hundred
// rectangles. In the frame's pixels; clipped to the frame.
QRegion drawnRegion(const QImage &frame, int cell);

// Makes only `region` (native pixels, relative to the window) of `window` take pointer input; elsewhere
// the pointer reaches what lies beneath. An empty region makes the window take no input at all. Acts on
// an X11 window with the SHAPE extension; elsewhere does nothing.
void setInputShape(QWidget &window, const QRegion &region);
