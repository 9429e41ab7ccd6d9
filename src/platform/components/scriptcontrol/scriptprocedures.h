#pragma once

#include "platform/components/scriptcontrol/scriptsession.h"

#include <QList>
#include <QObject>
#include <QVariant>

class ScriptControlComponent;

// The functions the global module's code defined, in the order they were first defined. Each member lists
// them afresh under the control's time-out; a listing that is stopped gives nothing and leaves the time-out
// in the control's Error object, one that succeeds leaves that object alone.
class ScriptProcedures : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count)

public:
    explicit ScriptProcedures(ScriptControlComponent *control);

    int count() const;
    // By position from 1 or by name (exact case, as script names are); a new ScriptProcedure that the
    // caller's handle owns, or null.
    Q_INVOKABLE QObject *item(const QVariant &key) const;

private:
    QList<ScriptSession::Procedure> listing() const;

    ScriptControlComponent *m_control;
};
