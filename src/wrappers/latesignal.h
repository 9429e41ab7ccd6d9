#pragma once

class QObject;

// Signals of an object known only late-bound, found by their normalized signature ("readyStateChanged(int)").

// True when `source` is there and has the signal.
bool hasLateSignal(const QObject *source, const char *signal);
// Connects the signal to the slot `slot` of `receiver`; false, and nothing connected, without the signal.
bool connectLateSignal(QObject *source, const char *signal, QObject *receiver, const char *slot);
