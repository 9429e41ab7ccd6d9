#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>

#include <memory>

class QSocketNotifier;
struct xcb_connection_t;

// The mouse pointer's screen position for a caller that asks many times a second.
// Asking the X server is a round trip that costs it and us CPU; while the pointer lies
// still nothing changes, so on X11 the server is asked only after it has reported raw
// motion, and once a second in any case (warps are not motion). Elsewhere every call asks.
class PointerPosition : public QObject {
public:
    explicit PointerPosition(QObject *parent = nullptr);
    ~PointerPosition() override;

    QPoint current();

private:
    struct ConnectionCloser {
        void operator()(xcb_connection_t *connection) const;
    };

    bool connectToServer();
    void dropConnection();
    void watchForMotion(bool watch);
    void readEvents();

    std::unique_ptr<xcb_connection_t, ConnectionCloser> m_connection;
    QSocketNotifier *m_notifier = nullptr;
    quint32 m_root = 0;
    quint8 m_inputOpcode = 0;
    bool m_watching = false;
    QElapsedTimer m_sinceAsked;
    QPoint m_position;
};
