/*
 * Holds a single ScriptModule, built over the given code and procedures objects and owned by this
 * object; item is the only lookup, and it answers only with that global module or null.
 */
#include "platform/components/scriptcontrol/scriptmodules.h"

#include "platform/components/scriptcontrol/scriptmodule.h"

ScriptModules::ScriptModules(QObject *codeObject, QObject *procedures, QObject *parent)
    : QObject(parent)
    , m_global(new ScriptModule(codeObject, procedures, this))
{
}

QObject *ScriptModules::item(const QVariant &key) const
{
    if (key.metaType().id() == QMetaType::QString)
        return key.toString().compare(QLatin1String(ScriptModule::globalName), Qt::CaseInsensitive) == 0 ? m_global
                                                                                                    : nullptr;
    bool isNumber = false;
    // Any other key is read as a number: only 1 names the module, so 0 or 2 give null, as does a
    // key that converts to no number.
    return key.toLongLong(&isNumber) == 1 && isNumber ? m_global : nullptr;
}
