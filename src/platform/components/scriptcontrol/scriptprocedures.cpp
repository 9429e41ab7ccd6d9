/*
 * Answers count and item from a fresh listing of the session's procedures, taken under the
 * control's time limit on every call. A failed listing hands its error to the control and comes
 * back empty, so count gives 0 and item gives null.
 */
#include "platform/components/scriptcontrol/scriptprocedures.h"

#include "platform/components/scriptcontrol/scriptcontrolcomponent.h"
#include "platform/components/scriptcontrol/scripterror.h"
#include "platform/components/scriptcontrol/scriptprocedure.h"

ScriptProcedures::ScriptProcedures(ScriptControlComponent *control)
    : QObject(control)
    , m_control(control)
{
}

int ScriptProcedures::count() const
{
    return int(listing().size());
}

QObject *ScriptProcedures::item(const QVariant &key) const
{
    const QList<ScriptSession::Procedure> procedures = listing();
    if (key.metaType().id() == QMetaType::QString) {
        for (const ScriptSession::Procedure &procedure : procedures) {
            // Names are compared with exact case, and the first match wins.
            if (procedure.name == key.toString())
                return new ScriptProcedure(procedure.name, procedure.parameterCount);
        }
        return nullptr;
    }
    bool isNumber = false;
    const qsizetype position = key.toLongLong(&isNumber);
    // Positions count from 1. With three procedures, key 3 gives index 2, while 0 or 4 give null.
    if (!isNumber || position < 1 || position > procedures.size())
        return nullptr;
    const ScriptSession::Procedure &procedure = procedures.at(position - 1);
    return new ScriptProcedure(procedure.name, procedure.parameterCount);
}

QList<ScriptSession::Procedure> ScriptProcedures::listing() const
{
    const ScriptSession::Listing listing = m_control->session().procedures(m_control->timeLimit());
    // The error is settled with an empty value.
    if (listing.error.number != ScriptError::NoError)
        m_control->settle({{}, listing.error});
    return listing.procedures;
}
