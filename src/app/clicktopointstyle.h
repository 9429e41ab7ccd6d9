#pragma once

#include <QProxyStyle>

class QSlider;

// A slider style in which a left click on the groove moves the handle to the point clicked, as a volume
// slider is expected to, instead of a page towards it.
class ClickToPointStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Gives `slider` this style, owned by the slider.
    static void apply(QSlider *slider);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
