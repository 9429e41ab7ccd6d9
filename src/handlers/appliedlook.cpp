/*
 * Keeps a snapshot of the settings panel's font and colour controls and writes it back into them
 * whenever the panel moves while closed. The snapshot object is a child of the panel and filters
 * the panel's events. takeFromPanel() finds it among the panel's direct children to refresh the
 * snapshot, so it only has an effect after watchPanel() has run.
 */
#include "handlers/appliedlook.h"

#include "handlers/settingspanel.h"
#include "platform/toolkit/widgets/colourpicker.h"
#include "platform/toolkit/widgets/comboboxes.h"
#include "state/maincontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>

// Parented to the panel, so it is deleted with it; the snapshot is read from the controls as they
// stand now.
AppliedLook::AppliedLook(const MainControls &c)
    : QObject(c.settingsPanel)
    , m_controls(c)
    , m_look(read(c))
{
    c.settingsPanel->installEventFilter(this);
}

void AppliedLook::watchPanel(const MainControls &c)
{
    new AppliedLook(c);
}

void AppliedLook::takeFromPanel(const MainControls &c)
{
    // With no watcher on the panel there is nothing to update; only a direct child is looked up.
    if (auto *kept = c.settingsPanel->findChild<AppliedLook *>(QString(), Qt::FindDirectChildrenOnly))
        kept->m_look = read(c);
}

AppliedLook::Look AppliedLook::read(const MainControls &c)
{
    // The braces fill Look in its declaration order, so a new field must be added in the same
    // place here.
    return {c.fontFace->currentIndex(), c.fontSize->currentIndex(),   c.fontBold->isChecked(),
            c.fontItalic->isChecked(),  c.fontUnderline->isChecked(), c.fillColour1->colour(),
            c.fillColour2->colour(),    c.outlineColour->colour(),    c.fillMode->currentIndex(),
            c.highlightColour1->colour(), c.highlightColour2->colour(), c.highlightOutline->colour(),
            c.highlightFillMode->currentIndex()};
}

void AppliedLook::putBack() const
{
    const MainControls &c = m_controls;
    ComboBoxes::setCurrentItem(c.fontFace, m_look.face);
    ComboBoxes::setCurrentItem(c.fontSize, m_look.size);
    c.fontBold->setChecked(m_look.bold);
    c.fontItalic->setChecked(m_look.italic);
    c.fontUnderline->setChecked(m_look.underline);
    c.fillColour1->setColour(m_look.colour1);
    c.fillColour2->setColour(m_look.colour2);
    c.outlineColour->setColour(m_look.outlineColour);
    ComboBoxes::setCurrentItem(c.fillMode, m_look.fillMode);
    c.highlightColour1->setColour(m_look.highlightColour1);
    c.highlightColour2->setColour(m_look.highlightColour2);
    c.highlightOutline->setColour(m_look.highlightOutline);
    ComboBoxes::setCurrentItem(c.highlightFillMode, m_look.highlightFillMode);
}

// The panel is open or closed by its left position alone, so a move to the closed place is a close.
bool AppliedLook::eventFilter(QObject *watched, QEvent *event)
{
    // Every such move puts the whole look back, even when nothing changed, and the event still
    // reaches the panel.
    if (event->type() == QEvent::Move && !isSettingsOpen(m_controls))
        putBack();
    return QObject::eventFilter(watched, event);
}
