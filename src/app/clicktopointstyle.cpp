/*
 * Gives one slider its own proxy style that answers the absolute-set-buttons hint with the left
 * button and leaves every other hint to the base style.
 */
#include "app/clicktopointstyle.h"

#include <QSlider>

void ClickToPointStyle::apply(QSlider *slider)
{
    auto *style = new ClickToPointStyle;
    // Parenting ties the style's life to the slider, since setStyle does not take ownership.
    style->setParent(slider);
    slider->setStyle(style);
}

int ClickToPointStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                 QStyleHintReturn *returnData) const
{
    if (hint == SH_Slider_AbsoluteSetButtons)
        return Qt::LeftButton;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
