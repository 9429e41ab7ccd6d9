#include "platform/components/scriptcontrol/scriptvalues.h"

#include "platform/automation/automationvariant.h"
#include "platform/automation/variantconversion.h"
#include "platform/components/scriptcontrol/scriptmemberbridge.h"

#include <QJSEngine>
#include <QObject>

#include <algorithm>

namespace {

// make: a proxy over an empty object whose traps ask the bridge; symbols (Symbol.toPrimitive and the like)
// are no members. A getOwnPropertyDescriptor trap is left out: with one, Object.keys throws in this engine.
// identify: the number a proxy was made with, asked for by a symbol no script is given, so that a proxy
// coming back is known without a search.
constexpr char proxyMaker[] = R"((function () {
    var identity = Symbol();
    return {
        make: function (bridge, number) {
            return new Proxy({}, {
                get: function (target, name) {
                    if (name === identity)
                        return number;
                    if (typeof name !== 'string')
                        return undefined;
                    if (bridge.isProperty(name))
                        return bridge.read(name);
                    if (!bridge.isMethod(name))
                        return undefined;
                    return function () { return bridge.call(name, Array.prototype.slice.call(arguments)); };
                },
                set: function (target, name, value) {
                    return typeof name === 'string' && bridge.write(name, value);
                },
                has: function (target, name) {
                    return typeof name === 'string' && (bridge.isProperty(name) || bridge.isMethod(name));
                }
            });
        },
        identify: function (value) {
            return value[identity];
        }
    };
})())";

} // namespace

ScriptValues::ScriptValues(QJSEngine *engine, const QObject *host)
    : m_engine(engine)
    , m_host(host)
{
    const QJSValue maker = engine->evaluate(QLatin1String(proxyMaker));
    m_makeProxy = maker.property(QStringLiteral("make"));
    m_identify = maker.property(QStringLiteral("identify"));
}

// Out of line: Crossed holds a ScriptMemberBridge, complete only here.
ScriptValues::~ScriptValues() = default;

QJSValue ScriptValues::toScript(const QVariant &value)
{
    if (VariantConversion::holdsObject(value)) {
        const AutomationObject object = AutomationVariant::fromQVariant(value).asObject();
        return object.isEmpty() ? QJSValue(QJSValue::NullValue) : proxyFor(object);
    }
    const AutomationVariant variant = AutomationVariant::fromQVariant(value);
    if (variant.isEmpty())
        return QJSValue(QJSValue::UndefinedValue);
    const int count = variant.arrayCount();
    if (count < 0)
        return m_engine->toScriptValue(value);
    QJSValue array = m_engine->newArray(uint(count));
    for (int i = 0; i < count; ++i)
        array.setProperty(quint32(i), toScript(variant.asVariant(i + 1).toQVariant()));
    return array;
}

std::optional<QVariant> ScriptValues::fromScript(const QJSValue &value) const
{
    Walk walk;
    QVariant converted = fromScript(value, walk);
    if (walk.abandoned)
        return std::nullopt;
    return converted;
}

QVariant ScriptValues::fromScript(const QJSValue &value, Walk &walk) const
{
    if (value.isBool() || value.isNumber() || value.isString() || value.isDate())
        return value.toVariant();
    if (value.isArray())
        return arrayFromScript(value, walk);
    return objectFromScript(value);
}

QVariant ScriptValues::arrayFromScript(const QJSValue &array, Walk &walk) const
{
    const QJSValue length = array.property(QStringLiteral("length"));
    const quint32 count = length.isNumber() ? length.toUInt() : 0;
    const bool holdsItself = std::any_of(walk.path.cbegin(), walk.path.cend(),
                                         [&](const QJSValue &outer) { return outer.strictlyEquals(array); });
    if (holdsItself || walk.path.size() >= maxDepth || count > maxElements - walk.elements) {
        walk.abandoned = true;
        return {};
    }
    walk.elements += count;
    walk.path.append(array);
    QVariantList elements;
    elements.reserve(count);
    for (quint32 i = 0; i < count && !walk.abandoned; ++i) {
        // The conversion is ours, not the script's, so the interruption does not stop it by itself.
        if (m_engine->isInterrupted())
            walk.abandoned = true;
        else
            elements.append(fromScript(array.property(i), walk));
    }
    walk.path.removeLast();
    return elements;
}

QVariant ScriptValues::objectFromScript(const QJSValue &value) const
{
    // A proxy is an object and no function; anything else needs no asking.
    if (!value.isObject() || value.isCallable())
        return {};
    // A script's own proxy may answer anything, so the answer is checked; a number it guessed gives an
    // object that crossed, which is no more than the script could reach anyway.
    const QJSValue number = m_identify.call({value});
    const quint32 index = number.toUInt();
    if (!number.isNumber() || number.toNumber() != index || index >= m_crossed.size())
        return {};
    const AutomationObject &object = m_crossed[index].bridge->object();
    // Lent, so it goes out bare (see the class comment).
    if (isPartOfHost(object.object()))
        return QVariant::fromValue(object.object());
    return QVariant::fromValue(object);
}

QJSValue ScriptValues::proxyFor(const AutomationObject &object)
{
    const auto known = m_numbers.find(object.object());
    if (known != m_numbers.end())
        return m_crossed[known->second].proxy;
    AutomationObject held =
        isPartOfHost(object.object()) ? AutomationObject::borrow(object.object()) : object;
    auto bridge = std::make_unique<ScriptMemberBridge>(std::move(held), this);
    // Owned here, not by the garbage collector: the proxy must keep working as long as we hand it out.
    QJSEngine::setObjectOwnership(bridge.get(), QJSEngine::CppOwnership);
    const QJSValue proxy =
        m_makeProxy.call({m_engine->newQObject(bridge.get()), QJSValue(uint(m_crossed.size()))});
    // An interrupted engine runs nothing, the proxy maker included, and stays interrupted until the run from
    // outside ends: what the maker gave then is no proxy.
    if (m_engine->isInterrupted())
        return QJSValue(QJSValue::UndefinedValue);
    m_numbers.emplace(object.object(), m_crossed.size());
    m_crossed.push_back({std::move(bridge), proxy});
    return proxy;
}

bool ScriptValues::isPartOfHost(const QObject *object) const
{
    for (; object; object = object->parent()) {
        if (object == m_host)
            return true;
    }
    return false;
}
