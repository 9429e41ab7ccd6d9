/*
 * Connects signals by their normalized signature, looked up through each object's meta-object, so
 * the caller needs neither side's type.
 */
#include "wrappers/latesignal.h"

#include <QMetaMethod>
#include <QObject>

bool hasLateSignal(const QObject *source, const char *signal)
{
    return source && source->metaObject()->indexOfSignal(signal) >= 0;
}

bool connectLateSignal(QObject *source, const char *signal, QObject *receiver, const char *slot)
{
    if (!hasLateSignal(source, signal))
        return false;
    const QMetaObject *sourceMeta = source->metaObject();
    const QMetaObject *receiverMeta = receiver->metaObject();
    // An unknown slot gives an invalid QMetaMethod, so connect makes no connection and this gives
    // false.
    return static_cast<bool>(QObject::connect(source, sourceMeta->method(sourceMeta->indexOfSignal(signal)), receiver,
                                              receiverMeta->method(receiverMeta->indexOfSlot(slot))));
}
