/*
 * Keeps the look of the desktop lyrics in section GECI of the settings file. Load fills the
 * panel's controls from the file and applies them, apply pushes the panel's look to the window,
 * saves it and closes the panel, and save writes every control. The window's font and colours are
 * taken from the panel's controls, not straight from the file.
 */
#include "handlers/lyricssettings.h"

#include "handlers/appliedlook.h"
#include "state/maincontrols.h"
#include "state/session.h"
#include "handlers/settingspanel.h"
#include "lyrics/lyricswindow.h"
#include "platform/toolkit/eventwait.h"
#include "platform/toolkit/inifile.h"
#include "platform/toolkit/programdirectory.h"
#include "platform/toolkit/textnumber.h"
#include "platform/toolkit/widgets/colourpicker.h"
#include "platform/toolkit/widgets/comboboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>

namespace {

constexpr QByteArrayView section = "GECI";
// Flags are written as these two texts; on load only trueText counts as set.
const QByteArray trueText = "真";
const QByteArray falseText = "假";
constexpr int applyWaitMs = 60;

QByteArray flagText(const QCheckBox *box)
{
    return box->isChecked() ? trueText : falseText;
}

QByteArray currentItemText(const QComboBox *combo)
{
    return ComboBoxes::itemText(combo, combo->currentIndex());
}

void applyFont(Session &session)
{
    const MainControls &c = session.controls;
    // The size passed is the leading integer of the chosen item's text, while the file stores the
    // item's index.
    session.lyricsWindow.setFont(currentItemText(c.fontFace), leadingInteger(currentItemText(c.fontSize)),
                                 c.fontBold->isChecked(), c.fontItalic->isChecked(),
                                 c.fontUnderline->isChecked());
}

void applyColours(Session &session)
{
    const MainControls &c = session.controls;
    session.lyricsWindow.setTextColours(c.fillColour1->colour(), c.fillColour2->colour(),
                                        c.outlineColour->colour(), c.fillMode->currentIndex());
    session.lyricsWindow.setHighlightColours(c.highlightColour1->colour(), c.highlightColour2->colour(),
                                             c.highlightOutline->colour(),
                                             c.highlightFillMode->currentIndex());
}

} // namespace

QString lyricsSettingsPath()
{
    return programDirectory() + QStringLiteral("/gcsz.ini");
}

void loadLyricsSettings(Session &session)
{
    // Without a file the panel's defaults stay and the window is given no look here.
    if (!fileExists(lyricsSettingsPath()))
        return;
    const IniFile file(lyricsSettingsPath());
    const auto number = [&file](QByteArrayView key) { return leadingInteger(file.value(section, key)); };
    // True only for exactly trueText, so a missing or other value reads false.
    const auto flag = [&file](QByteArrayView key) { return file.value(section, key) == trueText; };
    const MainControls &c = session.controls;
    // Face and size were saved as item indices, so they are restored by index.
    ComboBoxes::setCurrentItem(c.fontFace, number("字体型号"));
    ComboBoxes::setCurrentItem(c.fontSize, number("字体大小"));
    c.fontBold->setChecked(flag("字体加粗"));
    c.fontItalic->setChecked(flag("字体选中"));
    c.fontUnderline->setChecked(flag("字体下划线"));
    c.fillColour1->setColour(number("文字颜色1"));
    c.fillColour2->setColour(number("文字颜色2"));
    c.outlineColour->setColour(number("文字颜色3"));
    ComboBoxes::setCurrentItem(c.fillMode, number("文字渐变"));
    // Keys of our own, which the original program's files lack: a missing one keeps the default look.
    const auto ifPresent = [&file, &number](QByteArrayView key, const auto &set) {
        if (!file.value(section, key).isEmpty())
            set(number(key));
    };
    ifPresent("高亮颜色1", [&c](int colour) { c.highlightColour1->setColour(colour); });
    ifPresent("高亮颜色2", [&c](int colour) { c.highlightColour2->setColour(colour); });
    ifPresent("高亮颜色3", [&c](int colour) { c.highlightOutline->setColour(colour); });
    ifPresent("高亮渐变", [&c](int index) { ComboBoxes::setCurrentItem(c.highlightFillMode, index); });
    // Font and colours are both applied before a single redraw; AppliedLook then takes the panel's
    // state, as it does in apply.
    applyFont(session);
    applyColours(session);
    session.lyricsWindow.redraw();
    AppliedLook::takeFromPanel(c);
}

void applyLyricsSettings(Session &session)
{
    // AppliedLook takes the panel first; then the font and the colours reach the window in two
    // rounds, each redrawn and followed by a short wait that handles events.
    AppliedLook::takeFromPanel(session.controls);
    applyFont(session);
    session.lyricsWindow.redraw();
    waitWithEvents(applyWaitMs);
    applyColours(session);
    session.lyricsWindow.redraw();
    waitWithEvents(applyWaitMs);
    // The file is written and the panel closed only after both rounds.
    saveLyricsSettings(session);
    closeSettingsPanel(session.controls);
}

void saveLyricsSettings(Session &session)
{
    const MainControls &c = session.controls;
    IniFile file(lyricsSettingsPath());
    // Face, size and fill modes are stored as indices, colours as numbers, and flags as text.
    file.setValue(section, "字体型号", QByteArray::number(c.fontFace->currentIndex()));
    file.setValue(section, "字体大小", QByteArray::number(c.fontSize->currentIndex()));
    file.setValue(section, "字体加粗", flagText(c.fontBold));
    file.setValue(section, "字体选中", flagText(c.fontItalic));
    file.setValue(section, "字体下划线", flagText(c.fontUnderline));
    file.setValue(section, "文字颜色1", QByteArray::number(c.fillColour1->colour()));
    file.setValue(section, "文字颜色2", QByteArray::number(c.fillColour2->colour()));
    file.setValue(section, "文字颜色3", QByteArray::number(c.outlineColour->colour()));
    file.setValue(section, "文字渐变", QByteArray::number(c.fillMode->currentIndex()));
    file.setValue(section, "高亮颜色1", QByteArray::number(c.highlightColour1->colour()));
    file.setValue(section, "高亮颜色2", QByteArray::number(c.highlightColour2->colour()));
    file.setValue(section, "高亮颜色3", QByteArray::number(c.highlightOutline->colour()));
    file.setValue(section, "高亮渐变", QByteArray::number(c.highlightFillMode->currentIndex()));
    file.save();
}
