/*
 * Installs, through one evaluated script, wrappers over Array.prototype.join and toLocaleString
 * that track the arrays being joined. It keeps the function that script returns, so clear() can
 * reset that tracking.
 */
#include "platform/components/scriptcontrol/scriptjoinguard.h"

#include <QJSEngine>

namespace {

// The arrays being joined live in an object without a prototype, where a script's setters cannot reach.
constexpr char guardScript[] = R"((function (arrayPrototype, apply, defineProperty) {
    var joining = Object.create(null);
    var depth = 0;
    function guard(name) {
        var builtIn = arrayPrototype[name];
        defineProperty(arrayPrototype, name, {
            value: function () {
                for (var i = 0; i < depth; ++i) {
                    if (joining[i] === this)
                        return '';
                }
                joining[depth++] = this;
                try {
                    return apply(builtIn, this, arguments);
                } finally {
                    joining[--depth] = undefined;
                }
            },
            writable: true,
            configurable: true
        });
    }
    guard('join');
    guard('toLocaleString');
    return function () {
        joining = Object.create(null);
        depth = 0;
    };
})(Array.prototype, Reflect.apply, Object.defineProperty))";

} // namespace

// Array.prototype, Reflect.apply and Object.defineProperty are passed in at install time, so a
// script that later replaces them does not change the guard. Example: a = [1]; a.push(a); a.join()
// gives "1,", because the inner a is already being joined.
ScriptJoinGuard::ScriptJoinGuard(QJSEngine *engine)
    : m_clear(engine->evaluate(QLatin1String(guardScript)))
{
}

void ScriptJoinGuard::clear() const
{
    m_clear.call();
}
