/*
 * Draws lyric frames off screen with drawLyricsFrame and checks their pixels: placement,
 * background, fills and gradients, shadow, outline, highlight share, very long lines, colour
 * conversion and font choice. Each frame case builds a LyricsWindow, calls initGraphics, applies a
 * look through its setters, copies content() and replaces the text. The look therefore comes from
 * the window and the text from the test. pixelsWhere and its wrappers ink and opaque reduce a
 * frame to the bounding box of matching pixels. The probes compare those boxes or sample pixels at
 * their edges and centre.
 */
#include "lyrics/lyricsfont.h"
#include "lyrics/lyricsframe.h"
#include "lyrics/lyricswindow.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The corners probed below, (0, 0) and (599, 149), are the first and last pixels of this size.
const QSize frameSize(600, 150);
// Full blocks fill the text box from top to bottom, so the fill can be probed at its edges.
const QString blocks = QStringLiteral("███");

// The bounding box of every pixel matching `test`.
QRect pixelsWhere(const QImage &image, const std::function<bool(QColor)> &test)
{
    // Starts as an empty rectangle; uniting an empty rectangle with a pixel gives just that pixel,
    // so no match returns an empty box.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QRect ink(const QImage &image)
{
    // Any coverage counts, antialiased glyph edges and faint shadow included.
    return pixelsWhere(image, [](QColor c) { return c.alpha() > 0; });
}

QRect opaque(const QImage &image)
{
    // Only fully covered pixels count, so sampling at this box's edges avoids blended edge
    // colours.
    return pixelsWhere(image, [](QColor c) { return c.alpha() == 255; });
}

// The largest difference of one channel between two images of the same size.
int largestDifference(const QImage &a, const QImage &b)
{
    // A size mismatch returns the largest possible difference, so any tolerance check then fails.
    if (a.size() != b.size())
        return 255;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            // Takes the worst single channel over all pixels, so one pixel off by 2 in alpha alone
            // yields 2.
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue()), std::abs(p.alpha() - q.alpha())});
        }
    }
    return largest;
}

// Every channel, alpha included, must lie within the tolerance; a tolerance of 0 demands the exact
// colour.
bool near(QColor actual, QColor expected, int tolerance = 3)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance &&
           std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

// Each case changes the default look, draws a frame of full blocks and probes it.
struct FrameCase {
    const char *name;
    std::function<void(LyricsWindow &)> look;
    std::function<void(const QImage &)> probe;
};

// Each FrameCase becomes its own test, named by its name field through the name generator at the
// end of the instantiation.
class LyricsFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(LyricsFrameTest, FrameShowsTheLook)
{
    LyricsWindow window;
    // Called before any setter, as every test here does, so the look is applied to a window whose
    // graphics already exist.
    window.initGraphics();
    GetParam().look(window);
    // Takes the window's look as it stands, then puts in the test's text, which is never passed
    // through the window.
    LyricsFrameContent content = window.content();
    content.text = blocks;
    GetParam().probe(drawLyricsFrame(content, frameSize));
}

void plainLook(LyricsWindow &window)
{
    window.setShadow(0, 0, 0, false);
    // Colours are given with red in the low byte, so 0x0000FF is red and 0xFF0000 blue. The -1
    // turns the outline off and the last 0 picks a single fill of colour one.
    window.setTextColours(0x0000FF, 0xFF0000, -1, 0); // red, blue, no outline
}

// Top and bottom rows that are fully covered, in the middle column of the text.
QColor topOf(const QImage &frame)
{
    const QRect box = opaque(frame);
    // The middle column of the fully covered box, at its first row; with solid blocks this is the
    // top of the fill.
    return frame.pixelColor(box.center().x(), box.top());
}

QColor bottomOf(const QImage &frame)
{
    const QRect box = opaque(frame);
    return frame.pixelColor(box.center().x(), box.bottom());
}

QColor middleOf(const QImage &frame)
{
    return frame.pixelColor(opaque(frame).center());
}

bool reddish(QColor c)
{
    // Loose thresholds, since a gradient's end rows are near but not exactly the end colours.
    return c.red() > 200 && c.blue() < 55;
}

bool bluish(QColor c)
{
    return c.blue() > 200 && c.red() < 55;
}

// The shadow alone shows where the text is not: black at alpha 150.
QRect shadowOnly(const QImage &frame)
{
    // Pure shadow shows only where no text covers it, so a non-empty result means the shadow
    // extends past the text.
    return pixelsWhere(frame, [](QColor c) { return near(c, QColor(0, 0, 0, 150), 1); });
}

// Where the plain look's text is, to measure the shadow against.
QRect plainInk()
{
    LyricsWindow window;
    window.initGraphics();
    plainLook(window);
    LyricsFrameContent content = window.content();
    content.text = blocks;
    return ink(drawLyricsFrame(content, frameSize));
}

INSTANTIATE_TEST_SUITE_P(
    Probes, LyricsFrameTest,
    testing::Values(FrameCase{"DefaultLookLeavesTheCornersTransparent", [](LyricsWindow &) {},
                              [](const QImage &f) {
                                  EXPECT_EQ(f.size(), frameSize);
                                  // With no background set, both opposite corners stay fully
                                  // transparent while the text still draws.
                                  EXPECT_EQ(f.pixelColor(0, 0).alpha(), 0);
                                  EXPECT_EQ(f.pixelColor(599, 149).alpha(), 0);
                                  EXPECT_FALSE(ink(f).isEmpty());
                              }},
                    FrameCase{"TextIsCentredBothWays", plainLook,
                              [](const QImage &f) {
                                  const QRect box = ink(f);
                                  // Left margin equals right margin within 2 pixels: for a box
                                  // from 200 to 399, the right margin is 600 - 1 - 399 = 200.
                                  // Vertically a looser 12 pixels is allowed.
                                  EXPECT_NEAR(box.left(), frameSize.width() - 1 - box.right(), 2);
                                  EXPECT_NEAR(box.top(), frameSize.height() - 1 - box.bottom(), 12);
                              }},
                    FrameCase{"BackgroundWithAlphaFillsTheFrame",
                              [](LyricsWindow &w) { w.setBackground(0x0000FF, 100, false); },
                              [](const QImage &f) {
                                  // 0x0000FF with alpha 100 comes out as red at alpha 100 in both
                                  // corners, so the background covers the whole frame.
                                  EXPECT_TRUE(near(f.pixelColor(0, 0), QColor(255, 0, 0, 100)));
                                  EXPECT_TRUE(near(f.pixelColor(599, 149), QColor(255, 0, 0, 100)));
                              }},
                    FrameCase{"PlainFillIsColourOne", plainLook,
                              [](const QImage &f) {
                                  // Exact red at both top and bottom: fill mode 0 never blends in
                                  // colour two.
                                  EXPECT_TRUE(near(topOf(f), Qt::red, 0));
                                  EXPECT_TRUE(near(bottomOf(f), Qt::red, 0));
                              }},
                    FrameCase{"GradientRunsFromTopToBottom",
                              [](LyricsWindow &w) {
                                  plainLook(w);
                                  // Fill mode 1 runs colour one at the top into colour two at the
                                  // bottom.
                                  w.setTextColours(0x0000FF, 0xFF0000, -1, 1);
                              },
                              [](const QImage &f) {
                                  EXPECT_TRUE(reddish(topOf(f))) << qPrintable(topOf(f).name());
                                  EXPECT_TRUE(bluish(bottomOf(f))) << qPrintable(bottomOf(f).name());
                              }},
                    FrameCase{"MirroredGradientIsColourOneAtBothEdges",
                              [](LyricsWindow &w) {
                                  plainLook(w);
                                  // Fill mode 2 has colour one at both edges and colour two in the
                                  // middle.
                                  w.setTextColours(0x0000FF, 0xFF0000, -1, 2);
                              },
                              [](const QImage &f) {
                                  EXPECT_TRUE(reddish(topOf(f))) << qPrintable(topOf(f).name());
                                  EXPECT_TRUE(reddish(bottomOf(f))) << qPrintable(bottomOf(f).name());
                                  EXPECT_TRUE(bluish(middleOf(f))) << qPrintable(middleOf(f).name());
                              }},
                    FrameCase{"ShadowLiesTwoPixelsRightAndDown",
                              [](LyricsWindow &w) {
                                  plainLook(w);
                                  w.setShadow(0, 150, 2, false);
                              },
                              [](const QImage &f) {
                                  // An offset of 2 grows the ink box by 2 to the right and bottom
                                  // and leaves top and left where the plain text is.
                                  EXPECT_EQ(ink(f), plainInk().adjusted(0, 0, 2, 2));
                                  EXPECT_FALSE(shadowOnly(f).isEmpty());
                              }},
                    FrameCase{"NoShadowWithAlphaZero",
                              [](LyricsWindow &w) {
                                  plainLook(w);
                                  // With alpha 0 the shadow leaves no ink at all, even with an
                                  // offset.
                                  w.setShadow(0, 0, 2, false);
                              },
                              [](const QImage &f) { EXPECT_EQ(ink(f), plainInk()); }},
                    FrameCase{"NoShadowWithOffsetZero",
                              [](LyricsWindow &w) {
                                  plainLook(w);
                                  // With offset 0 the shadow lies exactly under the text, so the
                                  // ink box is unchanged.
                                  w.setShadow(0, 150, 0, false);
                              },
                              [](const QImage &f) { EXPECT_EQ(ink(f), plainInk()); }},
                    FrameCase{"OutlineIsBlackAroundTheFill",
                              [](LyricsWindow &w) {
                                  plainLook(w);
                                  w.setTextColours(0x0000FF, 0xFF0000, 0x000000, 0);
                              },
                              [](const QImage &f) {
                                  // Dark means visible and low in red; the plain fill is pure red,
                                  // so only the outline matches.
                                  const QRect dark = pixelsWhere(
                                      f, [](QColor c) { return c.alpha() > 60 && c.red() < 100; });
                                  // Shrunk by one pixel on each side, the dark box fits inside the
                                  // plain text box: the outline reaches at most about one pixel
                                  // beyond the glyphs.
                                  EXPECT_TRUE(plainInk().contains(dark.adjusted(1, 1, -1, -1)));
                                  // The outline spans about the full width of the text, so it
                                  // surrounds the fill rather than a part of it.
                                  EXPECT_GE(dark.width(), plainInk().width() - 1);
                              }},
                    FrameCase{"NoOutlineWithMinusOne", plainLook,
                              [](const QImage &f) {
                                  // With the outline at -1, no dark pixels exist anywhere in the
                                  // frame.
                                  EXPECT_TRUE(pixelsWhere(f, [](QColor c) {
                                                  return c.alpha() > 60 && c.red() < 100;
                                              }).isEmpty());
                              }}),
    [](const testing::TestParamInfo<FrameCase> &param) { return param.param.name; });

TEST(LyricsHighlight, CoversTheShareOfTheTextBoxFromTheLeft)
{
    LyricsWindow window;
    window.initGraphics();
    plainLook(window);
    // 0xFF0000 in this byte order is blue, so highlighted columns are blue and the rest red.
    window.setHighlightColours(0xFF0000, 0xFF0000, -1, 0); // plain blue
    for (const int percent : {0, 50, 100}) {
        SCOPED_TRACE(percent);
        LyricsFrameContent content = window.content();
        content.text = blocks;
        content.highlightPercent = percent;
        // The middle row of the frame crosses the text box; the glyphs may reach above it.
        const QImage row =
            drawLyricsFrame(content, frameSize).copy(0, frameSize.height() / 2, frameSize.width(), 1);
        // Exact colour matches skip the blended pixels at glyph edges, so the boxes hold only
        // solid columns.
        const QRect red = pixelsWhere(row, [](QColor c) { return c == Qt::red; });
        const QRect blue = pixelsWhere(row, [](QColor c) { return c == Qt::blue; });
        const int middle = frameSize.width() / 2;
        if (percent == 0) {
            EXPECT_TRUE(blue.isEmpty());
        } else if (percent == 50) {
            // The text is centred, so half its width ends at the frame's middle column, 300 here,
            // within one pixel.
            EXPECT_NEAR(blue.right(), middle, 1);
            EXPECT_NEAR(red.left(), middle, 1);
        } else {
            EXPECT_TRUE(red.isEmpty());
        }
    }
}

// The default look with every part that reaches beyond the glyphs: shadow, outline, underline, highlight.
LyricsFrameContent fullLook(const QString &text)
{
    LyricsWindow window;
    window.initGraphics();
    // A size-50 font with the default face; the arguments here switch on the parts that reach past
    // the glyphs, including the underline.
    window.setFont("", 50, true, false, true);
    // A gradient highlight from blue to green with a white outline; mode 1 as in the gradient case
    // above.
    window.setHighlightColours(0xFF0000, 0x00FF00, 0xFFFFFF, 1);
    LyricsFrameContent content = window.content();
    content.text = text;
    content.highlightPercent = 50;
    return content;
}

TEST(LyricsLongLine, NarrowFrameShowsTheMiddleOfTheWideOne)
{
    // Both frames centre the text, so the narrow one must show the wide one's middle, although it leaves
    // out the glyphs and the coverage beyond its edges.
    const LyricsFrameContent content = fullLook(QStringLiteral("窗外的麻雀 在电线杆上多嘴 Wj"));
    const QSize wide(1900, 150);
    const QSize narrow(300, 150);
    // (1900 - 300) / 2 = 800: the column of the wide frame where the narrow one's left edge falls
    // when both centre the text.
    const int left = (wide.width() - narrow.width()) / 2;
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage whole = drawLyricsFrame(content, wide, ratio);
        // Makes sure the text really overflows the narrow frame, so the comparison is not between
        // two frames that each hold the whole line.
        ASSERT_GT(ink(whole).width(), narrow.width() * ratio);
        // The crop is scaled by the ratio: at 2.0 it starts at (1600, 0) and is 600 by 300 device
        // pixels.
        const QImage middle = whole.copy(QRect(QPoint(left, 0) * ratio, narrow * ratio));
        const QImage part = drawLyricsFrame(content, narrow, ratio);
        EXPECT_LE(largestDifference(part, middle), 1); // a gradient's rounding may differ by one step
    }
}

TEST(LyricsLongLine, HugeLineDrawsInAMoment)
{
    // A line from the network may be any length; the frame is drawn from the part it shows. Outlining
    // the whole line would take seconds and hundreds of megabytes.
    const LyricsFrameContent content = fullLook(QString(20'000, QChar(u'晨')));
    QElapsedTimer clock;
    clock.start();
    const QImage frame = drawLyricsFrame(content, QSize(1920, 150));
    // A generous bound for work that grows only with the frame's size and not with the line's
    // length.
    EXPECT_LT(clock.elapsed(), 300);
    // The text fills the whole frame width, since the centred line overflows both edges.
    EXPECT_EQ(ink(frame).width(), 1920);
}

TEST(LyricsColours, ToArgbExamples)
{
    // The colour's low byte is red: 0x1483FE gives red FE, green 83, blue 14. With the flag false
    // the alpha argument is ignored and the result is opaque.
    EXPECT_EQ(toArgb(0x1483FE, 0, false), 0xFFFE8314u);
    // With the flag true the alpha is clamped to 0..255: 300 gives FF.
    EXPECT_EQ(toArgb(0x000000, 300, true), 0xFF000000u);
    // A negative alpha clamps to 0, and with black that is 0 in all.
    EXPECT_EQ(toArgb(0x000000, -4, true), 0u);
    // Alpha 150 is 0x96, and 0x00FEE3 becomes red E3, green FE, blue 00.
    EXPECT_EQ(toArgb(0x00FEE3, 150, true), 0x96E3FE00u);
    // Only the low three bytes make the colour: 0x7F0000FF reads as red, and the flag false makes
    // it opaque.
    EXPECT_EQ(toArgb(0x7F0000FF, 0, false), 0xFFFF0000u); // the high byte is not a colour
}

TEST(LyricsFont, UnknownFaceFallsBackToAChineseFace)
{
    // Which Chinese face serves depends on what the machine has installed: any face of the list will do,
    // as long as it has the glyphs itself.
    for (const char *face : {"", "不存在的字体", "黑体"}) {
        SCOPED_TRACE(face);
        const QString faces = lyricsFaceList(QString::fromUtf8(face));
        // The list is one string of faces split at semicolons, with empty entries dropped.
        const QStringList listed = faces.split(u';', Qt::SkipEmptyParts);
        const std::optional<QFont> font = makeFontFromList(faces, 50, FontBold);
        ASSERT_TRUE(font);
        EXPECT_TRUE(listed.contains(QFontInfo(*font).family()));
        EXPECT_TRUE(QRawFont::fromFont(*font).supportsCharacter(U'晨'))
            << qPrintable(QFontInfo(*font).family());
        EXPECT_TRUE(QFontInfo(*font).bold());
    }
    const std::optional<QFont> chosen =
        makeFontFromList(lyricsFaceList(QStringLiteral("DejaVu Serif")), 30, FontItalic);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(QFontInfo(*chosen).family(), "DejaVu Serif");
    // The size is taken in pixels: 30 asks for a 30-pixel font.
    EXPECT_EQ(QFontInfo(*chosen).pixelSize(), 30);
}

TEST(LyricsFont, SizeZeroMakesNoFontAndDrawsNoText)
{
    // Size 0 gives no font at all rather than a font of size zero.
    EXPECT_FALSE(makeFontFromList(lyricsFaceList(QString()), 0, 0));
    LyricsWindow window;
    window.initGraphics();
    window.setFont("", 0, true, false, false);
    LyricsFrameContent content = window.content();
    content.text = QStringLiteral("晨光照进窗");
    // The window passes the missing font into the content, and drawing without a font leaves the
    // frame transparent.
    EXPECT_FALSE(content.font);
    EXPECT_TRUE(ink(drawLyricsFrame(content, frameSize)).isEmpty());
}

} // namespace
