#pragma once

#include <QJSValue>

class QJSEngine;

// This engine joins an array's elements (join, toLocaleString, and toString and text conversion through
// join) by native recursion that never checks the stack, so an array that holds itself, or arrays nested
// tens of thousands deep, overflow the stack and kill the program; no time limit helps. The guard puts a
// script function in front of each: a script function checks the stack when it is entered, and an array
// that is already being joined gives an empty text, as other engines do.
class ScriptJoinGuard {
public:
    // Installs the guard; before any script runs, so that it finds the engine's own functions.
    explicit ScriptJoinGuard(QJSEngine *engine);

    // Forgets the joins in progress. An interrupted script leaves its joins behind, so this is called before
    // each run from outside, when none can be in progress.
    void clear() const;

private:
    QJSValue m_clear;
};
