/*
 * Forwards each MPRIS method and property to the MprisService's host callbacks, so a desktop
 * request runs the same handler as the window's own control. Values change units on the way: the
 * volume goes between the slider's 1..100 and MPRIS's 0.0..1.0, and the position goes from seconds
 * to microseconds.
 */
#include "app/mpris/mprisadaptors.h"

#include "app/mpris/mprisservice.h"

MprisRootAdaptor::MprisRootAdaptor(QObject *object, MprisService &service)
    : QDBusAbstractAdaptor(object)
    , m_service(service)
{
}

void MprisRootAdaptor::Raise()
{
    m_service.host().raise();
}

void MprisRootAdaptor::Quit()
{
    m_service.host().quit();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject *object, MprisService &service)
    : QDBusAbstractAdaptor(object)
    , m_service(service)
{
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return m_service.host().playbackStatus();
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    return m_service.metadata();
}

double MprisPlayerAdaptor::volume() const
{
    // For example, a slider at 50 reads as 0.5.
    return volumeFromSlider(m_service.host().volume());
}

void MprisPlayerAdaptor::setVolume(double volume)
{
    // For example, 0.333 becomes 33, and a value below 0.01 or above 1.0 is clamped into the
    // slider's 1..100.
    m_service.host().setVolume(sliderFromVolume(volume));
}

qlonglong MprisPlayerAdaptor::position() const
{
    // For example, 12.5 seconds reads as 12500000.
    return microseconds(m_service.host().positionSeconds());
}

void MprisPlayerAdaptor::Next()
{
    m_service.host().next();
}

void MprisPlayerAdaptor::Pause()
{
    m_service.host().pause();
}

void MprisPlayerAdaptor::PlayPause()
{
    m_service.host().playPause();
}

// There is no stopped radio: stopping pauses.
void MprisPlayerAdaptor::Stop()
{
    m_service.host().pause();
}

void MprisPlayerAdaptor::Play()
{
    m_service.host().play();
}
