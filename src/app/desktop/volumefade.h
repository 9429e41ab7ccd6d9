#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

struct Session;

// Lowers the player's volume to silence over a given time, in small steps, and holds it there until
// stopped. The volume slider does not move: the fade is a share of whatever the slider says at each step,
// and stop() gives the player the slider's volume back for the next play.
class VolumeFade : public QObject {
    Q_OBJECT
public:
    explicit VolumeFade(Session &session, QObject *parent = nullptr);

    void start(std::chrono::milliseconds length);
    void stop();
    // Fading or holding silence.
    bool isActive() const { return m_active; }
    bool isSilent() const { return m_active && !m_steps.isActive(); }

signals:
    // The volume has reached 0.
    void silent();

private:
    void step();
    // What the player should have now; the slider or a new song may have given it another volume.
    void apply();

    Session &m_session;
    QTimer m_steps;
    QElapsedTimer m_clock;
    std::chrono::milliseconds m_length{0};
    bool m_active = false;
};
