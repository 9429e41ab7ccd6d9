#pragma once

#include "platform/automation/automationobject.h"

#include <QJSValue>
#include <QList>
#include <QVariant>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QJSEngine;
class QObject;
class ScriptMemberBridge;

// Carries values between the late-binding layer and one script engine, both ways: numbers, texts, bools,
// dates, empty, arrays (element by element) and objects. An automation object enters the script as a
// proxy whose members are found by name, in any case, and run through the late-binding layer; the same
// object always gives the same proxy, and the proxy going back out gives the object again.
//
// Objects that crossed stay alive (and reachable from the script) until the ScriptValues goes, except the
// host (the object that owns the engine) and its parts: they are only lent to the script, since holding
// them from inside the host would keep it alive for ever. They go back out bare, and the late-binding
// layer hands the caller a handle that shares the host's owner. Each crossed object costs the engine's
// garbage collector a little on every collection, so a script that makes tens of thousands of them slows
// down until it is reset.
class ScriptValues {
public:
    // The host outlives this.
    ScriptValues(QJSEngine *engine, const QObject *host);
    ~ScriptValues();
    ScriptValues(const ScriptValues &) = delete;
    ScriptValues &operator=(const ScriptValues &) = delete;

    QJSValue toScript(const QVariant &value);
    // undefined and null give an empty value, and so do functions and plain script objects, which have no
    // counterpart. A value a script can make endless gives nothing as a whole: an array that holds itself,
    // arrays nested deeper than maxDepth, more than maxElements array elements in all, or a conversion
    // still going when the engine is interrupted (its time limit passed).
    std::optional<QVariant> fromScript(const QJSValue &value) const;
    QJSValue proxyFor(const AutomationObject &object);

    static constexpr int maxDepth = 32;
    static constexpr quint32 maxElements = 1 << 20;

private:
    struct Crossed {
        std::unique_ptr<ScriptMemberBridge> bridge;
        QJSValue proxy;
    };
    // One conversion out of the script: what it has spent and where it is.
    struct Walk {
        quint32 elements = 0;
        // The arrays being converted, outermost first.
        QList<QJSValue> path;
        bool abandoned = false;
    };

    QVariant fromScript(const QJSValue &value, Walk &walk) const;
    QVariant arrayFromScript(const QJSValue &array, Walk &walk) const;
    QVariant objectFromScript(const QJSValue &value) const;
    bool isPartOfHost(const QObject *object) const;

    QJSEngine *m_engine;
    const QObject *m_host;
    QJSValue m_makeProxy;
    QJSValue m_identify;
    // By the number each proxy was made with.
    std::vector<Crossed> m_crossed;
    std::unordered_map<const QObject *, std::size_t> m_numbers;
};
