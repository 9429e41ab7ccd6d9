#pragma once

#include <QObject>

struct MainControls;

// The lyrics settings panel's controls as they stood when their look was last given to the desktop
// lyrics (loaded at start or applied with 设置2). Whenever the panel slides out without 设置2, by the gear,
// Escape or any other close, its controls go back to that look: the panel never shows a choice that the
// screen does not.
class AppliedLook : public QObject {
    Q_OBJECT
public:
    // From now on the panel of `c` is watched; its controls hold the look on screen now. Lives with the
    // panel.
    static void watchPanel(const MainControls &c);
    // The panel's controls now hold the look on screen.
    static void takeFromPanel(const MainControls &c);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Look {
        int face = 0;
        int size = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int colour1 = 0;
        int colour2 = 0;
        int outlineColour = 0;
        int fillMode = 0;
        int highlightColour1 = 0;
        int highlightColour2 = 0;
        int highlightOutline = 0;
        int highlightFillMode = 0;
    };

    explicit AppliedLook(const MainControls &c);
    static Look read(const MainControls &c);
    void putBack() const;

    const MainControls &m_controls;
    Look m_look;
};
