/*
 * Exercises four toolkit widgets. The ComboBoxes helpers clamp an index before selecting, and
 * ColourPicker holds colours as integers with red in the low byte. ReportList inserts, reads and
 * deletes columns, rows and cells by index. PictureBox shows a picture decoded from bytes, or a
 * looping animation whose timer rests while its window is hidden and whose frames blend over
 * whatever lies behind the box. Only the visibility and painting tests show windows or run the
 * event loop.
 */
#include "platform/toolkit/widgets/colourpicker.h"
#include "platform/toolkit/widgets/comboboxes.h"
#include "platform/toolkit/widgets/picturebox.h"
#include "platform/toolkit/widgets/reportlist.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(ComboBoxesTest, CurrentItemFollowsTheIndexRules)
{
    QComboBox combo;
    combo.addItems({"30", "40", "60"});
    const struct {
        int index;
        int selected;
        QByteArray text;
    } cases[] = {{0, 0, "30"}, {2, 2, "60"}, {3, 2, "60"}, {9, 2, "60"}, {-1, -1, ""}, {-5, -1, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        ComboBoxes::setCurrentItem(&combo, c.index);
        EXPECT_EQ(combo.currentIndex(), c.selected);
        EXPECT_EQ(ComboBoxes::itemText(&combo, combo.currentIndex()), c.text);
    }
    QComboBox empty;
    // With no items, an out-of-range index leaves nothing selected, and reading the text of index
    // 0 gives "".
    ComboBoxes::setCurrentItem(&empty, 3);
    EXPECT_EQ(empty.currentIndex(), -1);
    EXPECT_EQ(ComboBoxes::itemText(&empty, 0), "");
}

TEST(ColourPickerTest, HoldsWindowsColoursWithRedInTheLowByte)
{
    ColourPicker picker;
    // In 0x1483FE the low byte 0xFE is red, 0x83 is green and 0x14 is blue, as toQColor then
    // confirms.
    picker.setColour(0x1483FE);
    EXPECT_EQ(picker.colour(), 0x1483FE);
    EXPECT_EQ(ColourPicker::toQColor(0x1483FE), QColor(0xFE, 0x83, 0x14));
    EXPECT_EQ(ColourPicker::fromQColor(QColor(0xE3, 0xFE, 0x00)), 0x00FEE3);
    // -1 is stored unchanged rather than being masked to 24 bits.
    picker.setColour(-1);
    EXPECT_EQ(picker.colour(), -1);
}

TEST(ReportListTest, RowsCellsAndColumns)
{
    ReportList list;
    list.insertColumn(0, "歌曲名称", 90);
    list.insertColumn(1, "歌手名称", 90, Qt::AlignRight);
    // Inserting at 1 shifts the former column 1 to index 2 with its width of 90. Asking for the
    // title of column 3, which does not exist, gives "".
    list.insertColumn(1, "中间", 0);
    ASSERT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.columnTitle(1), "中间");
    EXPECT_EQ(list.columnTitle(2), "歌手名称");
    EXPECT_EQ(list.columnWidth(2), 90);
    EXPECT_EQ(list.columnTitle(3), "");

    // An insert index past the end appends, so on an empty list insertRow(5) returns row 0.
    EXPECT_EQ(list.insertRow(5, "稻香"), 0);
    list.setCellText(0, 2, "周杰伦");
    // Inserting at 0 moves the existing row to index 1 together with its cells, as the two checks
    // after it show.
    list.insertRow(0, "夜航船");
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.cellText(1, 0), "稻香");
    EXPECT_EQ(list.cellText(1, 2), "周杰伦");
    EXPECT_EQ(list.cellText(7, 0), "");
    EXPECT_EQ(list.cellText(0, 9), "");

    EXPECT_EQ(list.currentRow(), -1);
    list.setCurrentRow(1);
    EXPECT_EQ(list.currentRow(), 1);
    list.deleteRow(0);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.cellText(0, 0), "稻香");
    // Called with a row index out of range, then all rows are cleared, which also resets the
    // current row to -1.
    list.deleteRow(4);
    list.deleteAllRows();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.currentRow(), -1);
}

TEST(PictureBoxTest, PictureComesFromImageBytesAndEmptyBytesClearIt)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    PictureBox box;
    // png holds the 8×8 red image encoded in memory just above.
    box.setPictureBytes(png);
    EXPECT_TRUE(box.hasPicture());
    // Bytes that do not decode clear the earlier picture rather than leaving it shown.
    box.setPictureBytes("not a picture");
    EXPECT_FALSE(box.hasPicture());
    box.setPictureBytes(png);
    box.setPictureBytes({});
    EXPECT_FALSE(box.hasPicture());
}

TEST(PictureBoxTest, AnimationPlaysOnlyWithFrames)
{
    PictureBox box;
    // Without frames, asking to play has no effect.
    box.playAnimation(true);
    EXPECT_FALSE(box.isAnimationPlaying());
    box.setAnimation({QPixmap(4, 4), QPixmap(4, 4)}, 50);
    box.playAnimation(true);
    EXPECT_TRUE(box.isAnimationPlaying());
    box.playAnimation(false);
    EXPECT_FALSE(box.isAnimationPlaying());
}

// Frames nobody sees are not stepped: the timer rests while the window is hidden (or minimized) and
// the animation goes on when it shows again.
TEST(PictureBoxTest, AnimationRestsWhileItsWindowIsHidden)
{
    QWidget window;
    auto *box = new PictureBox(&window);
    box->setAnimation({QPixmap(4, 4), QPixmap(4, 4)}, 50);
    window.show();
    box->playAnimation(true);
    // The animation timer is found as the box's QTimer child.
    const QTimer *timer = box->findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    window.hide();
    EXPECT_FALSE(timer->isActive());
    // The box still counts as playing while its timer rests, so the timer starts again when the
    // window shows.
    EXPECT_TRUE(box->isAnimationPlaying());
    window.show();
    EXPECT_TRUE(timer->isActive());

    // Once stopped, hiding and showing the window does not start the timer again.
    box->playAnimation(false);
    window.hide();
    window.show();
    EXPECT_FALSE(timer->isActive());
}

// A parent painted red on its left half and blue on its right.
class TwoColourPanel : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Using width() / 2 and width() - width() / 2 leaves no unpainted column for any width. At
        // 100 px, x 0–49 is red and 50–99 is blue.
        painter.fillRect(QRect(0, 0, width() / 2, height()), Qt::red);
        painter.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Qt::blue);
    }
};

TEST(PictureBoxTest, AnimationFramesShowWhatLiesBeneathTheBoxWhereverItMoves)
{
    TwoColourPanel panel;
    panel.resize(100, 20);
    auto *box = new PictureBox(&panel);
    box->setGeometry(0, 0, 20, 20);
    // Frames transparent but for a green dot in the corner.
    QPixmap frame(20, 20);
    frame.fill(Qt::transparent);
    QPainter(&frame).fillRect(0, 0, 2, 2, Qt::green);
    box->setAnimation({frame, frame}, 10);
    panel.show();
    box->playAnimation(true);

    // Waits 40 ms, about four 10 ms frames, then grabs the panel with the box. The box centre must
    // show the parent's colour through the transparent frame, and the top-left pixel the green
    // dot.
    const auto colourUnderBox = [&] {
        QTest::qWait(40);
        const QImage shown = panel.grab().toImage();
        const QPoint inBox = box->geometry().center();
        return std::pair(shown.pixelColor(inBox), shown.pixelColor(box->geometry().topLeft()));
    };
    EXPECT_EQ(colourUnderBox(), std::pair(QColor(Qt::red), QColor(Qt::green)));
    // At x 70 the box lies over the blue half, so its centre turning blue shows the frames blend
    // with what is beneath the box's new place.
    box->move(70, 0);
    EXPECT_EQ(colourUnderBox(), std::pair(QColor(Qt::blue), QColor(Qt::green)));
    box->playAnimation(false);
    // After stopping, the last frame stays drawn over the new background.
    EXPECT_EQ(colourUnderBox(), std::pair(QColor(Qt::blue), QColor(Qt::green)));
}

} // namespace
