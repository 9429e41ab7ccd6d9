/*
 * Drives the main window's settings panel and the lyrics window through a real Application. The
 * tests check that every way of closing the panel without applying puts the controls back, that
 * each face item resolves to a distinct family, and that the colour dialog is translated and
 * readable. The fixture builds the application and window once per test and reaches the widgets
 * through c. choices() snapshots the panel as a list of ints so before and after compare with one
 * equality; chooseOtherLook() changes several controls at once.
 */
#include "app/application.h"
#include "app/mainwindow.h"
#include "app/qttranslations.h"
#include "lyrics/lyricswindow.h"
#include "platform/toolkit/widgets/colourpicker.h"
#include "support/scopedenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

class SettingsPanelTest : public testing::Test {
protected:
    // Nothing listens on port 1: the start-up request fails at once, as with no network.
    ScopedEnv m_api{"QUORIN_API_ROOT", "http://127.0.0.1:1"};
    // Declared after m_api, so the environment variable is already set when the application is
    // built; members initialise in declaration order.
    Application m_app;
    // The window and c are references bound in declaration order, so they must follow m_app.
    MainWindow &m_window = m_app.openMainWindow();
    const MainControls &c = m_window.controls();
    LyricsWindow &lyrics() { return m_window.session().lyricsWindow; }

    // The panel's choices, to compare before and after.
    QList<int> choices() const
    {
        // Boolean controls enter the list as 0 or 1, so one list equality covers every control.
        return {c.fontFace->currentIndex(), c.fontSize->currentIndex(),   c.fontBold->isChecked(),
                c.fontItalic->isChecked(),  c.fontUnderline->isChecked(), c.fillColour1->colour(),
                c.fillColour2->colour(),    c.outlineColour->colour(),    c.fillMode->currentIndex()};
    }
    void chooseOtherLook()
    {
        c.fontFace->setCurrentIndex(1);
        // Size item 5 is the choice that gives the 60-pixel lyric font checked after applying.
        c.fontSize->setCurrentIndex(5);
        // Toggled rather than set, so bold differs from the start whatever its initial state.
        c.fontBold->setChecked(!c.fontBold->isChecked());
        c.fontItalic->setChecked(true);
        c.fillColour1->setColour(0x0000FF);
        c.fillMode->setCurrentIndex(2);
    }
};

TEST_F(SettingsPanelTest, ClosingWithoutApplyingPutsTheControlsBackToTheLookOnScreen)
{
    const QList<int> onScreen = choices();
    const int sizeOnScreen = lyrics().content().font->pixelSize();
    const struct {
        const char *close;
        std::function<void()> run;
    } closes[] = {
        {"the gear (Escape clicks it too)", [&] { QTest::mouseClick(c.settingsButton, Qt::LeftButton); }},
        {"a click on the lyric line", [&] { QTest::mouseClick(c.lyricLabel, Qt::LeftButton); }},
        {"the play button", [&] { QTest::mouseClick(c.resumeButton, Qt::LeftButton); }},
    };
    for (const auto &close : closes) {
        SCOPED_TRACE(close.close);
        QTest::mouseClick(c.settingsButton, Qt::LeftButton);
        // Open and closed are told apart by the panel's x: settingsOpen when shown, settingsHome
        // when put away.
        ASSERT_EQ(c.settingsPanel->x(), settingsOpen);
        chooseOtherLook();
        close.run();
        ASSERT_EQ(c.settingsPanel->x(), settingsHome);
        // The controls match the snapshot again and the lyric font keeps its size, so the
        // unapplied look never reached the screen.
        EXPECT_EQ(choices(), onScreen);
        EXPECT_EQ(lyrics().content().font->pixelSize(), sizeOnScreen);
    }

    // Applied, the choice is the look on screen and stays in the controls.
    QTest::mouseClick(c.settingsButton, Qt::LeftButton);
    chooseOtherLook();
    const QList<int> applied = choices();
    QTest::mouseClick(c.applySettingsButton, Qt::LeftButton);
    ASSERT_EQ(c.settingsPanel->x(), settingsHome);
    EXPECT_EQ(choices(), applied);
    EXPECT_EQ(lyrics().content().font->pixelSize(), 60);
    // Opening and closing again without changes must keep the applied values, because closing
    // resets to the look on screen, which is now the applied one.
    QTest::mouseClick(c.settingsButton, Qt::LeftButton);
    QTest::mouseClick(c.settingsButton, Qt::LeftButton);
    EXPECT_EQ(choices(), applied);
}

TEST_F(SettingsPanelTest, EachFaceItemDrawsInAFaceOfItsOwn)
{
    QStringList families;
    for (int item = 0; item < c.fontFace->count(); ++item) {
        // Each item's text is used as the face name, and QFontInfo then reports the family
        // actually resolved, so two items falling back to one family show up as a duplicate.
        lyrics().setFont(c.fontFace->itemText(item).toUtf8(), 50, false, false, false);
        ASSERT_TRUE(lyrics().content().font);
        families << QFontInfo(*lyrics().content().font).family();
    }
    ASSERT_EQ(families.size(), 3);
    // removeDuplicates returns how many entries it removed; 0 means all three families differ.
    EXPECT_EQ(families.removeDuplicates(), 0) << families.join(", ").toStdString();
}

// WCAG's contrast ratio of two colours, 1 to 21.
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each sRGB channel is linearised, then the three are weighted 0.2126,
    // 0.7152 and 0.0722.
    const auto luminance = [](const QColor &colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Lighter over darker, each plus 0.05. White on black gives 1.05 / 0.05 = 21; two equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(SettingsPanelTest, ColourDialogSpeaksChineseInReadableLabels)
{
    loadQtTranslations();
    m_window.show();
    QStringList texts;
    double lowestContrast = 21;
    // Queued at 0 ms, this runs from the event loop of the modal dialog that the click below
    // opens. It reads the labels, then rejects the dialog so the click can return.
    QTimer::singleShot(0, &m_window, [&] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const QColor ground = dialog->palette().color(QPalette::Window);
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
            // Empty and hidden labels are skipped, so only text a user can see counts toward both
            // checks.
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            texts << label->text();
            lowestContrast =
                std::min(lowestContrast, contrast(label->palette().color(QPalette::WindowText), ground));
        }
        dialog->reject();
    });
    c.fillColour1->click();
    ASSERT_FALSE(texts.isEmpty());
    const QRegularExpression chinese(QStringLiteral("\\p{Han}"));
    // "HTML" is the one word Chinese keeps.
    const QRegularExpression english(QStringLiteral("(?!HTML)\\b[A-Za-z]{3,}"));
    for (const QString &text : texts) {
        // Any run of three or more Latin letters at a word start, other than one beginning with
        // HTML, counts as untranslated.
        if (english.match(text).hasMatch())
            ADD_FAILURE() << "not translated: " << text.toStdString();
    }
    EXPECT_TRUE(texts.join(' ').contains(chinese)) << texts.join(" / ").toStdString();
    // 4.5 is the WCAG minimum contrast for normal-size text.
    EXPECT_GE(lowestContrast, 4.5);
}

} // namespace
