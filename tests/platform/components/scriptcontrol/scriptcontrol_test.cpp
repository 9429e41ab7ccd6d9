/*
 * Exercises a script control component through late-bound AutomationObject calls, with JavaScript
 * as the language SetUp writes after creating it. Scripts come in through Eval, ExecuteStatement,
 * AddCode and Run. Counter stands for an outside object handed to scripts by AddObject. After each
 * call, the control's Error object tells how that call went, which is why the fixture reads it
 * again through error() and errorNumber(). The tests cover error reports, languages, timeouts,
 * values no conversion could finish, the control's own lifetime, member lookup, argument and
 * result conversion, and the Procedures, CodeObject and Modules views.
 */
#include "platform/automation/automationobject.h"
#include "platform/components/scriptcontrol/scriptcontrolcomponent.h"
#include "platform/components/scriptcontrol/scripterror.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// An object for scripts to reach: a property, methods with arguments and results, and itself to hand out.
class Counter : public QObject {
    Q_OBJECT
    Q_PROPERTY(int total READ total WRITE setTotal)

public:
    int total() const { return m_total; }
    void setTotal(int total) { m_total = total; }
    Q_INVOKABLE int add(int a, int b)
    {
        // add keeps a running total and returns it, so add(2, 3) on a total of 5 gives 10.
        m_total += a + b;
        return m_total;
    }
    // self returns this very object. isSelf(self()) is true only if a script's argument is mapped
    // back to the same QObject.
    Q_INVOKABLE QObject *self() { return this; }
    Q_INVOKABLE bool isSelf(QObject *other) const { return other == this; }

private:
    // Every Counter starts at zero, so the totals the tests expect depend only on what the scripts
    // do.
    int m_total = 0;
};

class ScriptControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        registerScriptControlComponent();
        ASSERT_TRUE(control.create("ScriptControl"));
        ASSERT_TRUE(control.write("Language", "JavaScript"));
    }

    // Error is read afresh on each call rather than cached by the fixture.
    AutomationObject error() const { return control.readObject("Error"); }
    int errorNumber() const { return int(error().readNumber("Number")); }

    AutomationObject control;
};

TEST_F(ScriptControlTest, FailuresGiveZeroValuesAndAnErrorUntilTheNextSuccess)
{
    const struct {
        const char *name;
        const char *code;
        int number;
        int line;
        const char *source;
        const char *description;
    } cases[] = {
        {"syntax error", "var a = 1;\nvar x = ;", ScriptError::SyntaxError, 2,
         ScriptError::compilationSource, "SyntaxError"},
        {"runtime error", "var a = 1;\n\nnull.x;", ScriptError::UncaughtException, 3,
         ScriptError::runtimeSource, "TypeError"},
        {"thrown text", "throw 'boom';", ScriptError::UncaughtException, 1, ScriptError::runtimeSource,
         "boom"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A failing Eval gives an empty value, not a partial one.
        EXPECT_TRUE(control.callVariant("Eval", {testCase.code}).isEmpty());
        // This handle is read once and checked again after the next success. It therefore shows
        // the state of the latest call, not a copy taken at the failure.
        const AutomationObject error = control.readObject("Error");
        EXPECT_EQ(error.readNumber("Number"), testCase.number);
        EXPECT_EQ(error.readNumber("Line"), testCase.line);
        EXPECT_EQ(error.readText("Source"), testCase.source);
        EXPECT_TRUE(error.readText("Description").contains(testCase.description))
            << error.readText("Description").constData();

        // Any success clears Number to 0 and Description to empty.
        EXPECT_EQ(control.callVariant("Eval", {"6 * 7"}).asNumber(), 42);
        EXPECT_EQ(error.readNumber("Number"), 0);
        EXPECT_EQ(error.readText("Description"), "");
    }

    control.call("AddCode", {"function fails() { return undefined.x; }"});
    // Run on a function that throws reports UncaughtException.
    EXPECT_TRUE(control.callVariant("Run", {"fails"}).isEmpty());
    EXPECT_EQ(errorNumber(), ScriptError::UncaughtException);
    // Run on a name AddCode never defined reports UndefinedProcedure instead.
    EXPECT_TRUE(control.callVariant("Run", {"noSuchFunction"}).isEmpty());
    EXPECT_EQ(errorNumber(), ScriptError::UndefinedProcedure);
}

TEST_F(ScriptControlTest, RefusesOtherLanguagesAndCodeWithoutOne)
{
    // A control made outside the fixture has no language yet.
    AutomationObject fresh;
    ASSERT_TRUE(fresh.create("ScriptControl"));
    EXPECT_EQ(fresh.readText("Language"), "");
    EXPECT_TRUE(fresh.callVariant("Eval", {"1"}).isEmpty());
    EXPECT_EQ(fresh.readObject("Error").readNumber("Number"), ScriptError::LanguageNotSet);

    // A refused language leaves Language empty; it is not set to the refused name.
    fresh.write("Language", "VBScript");
    EXPECT_EQ(fresh.readText("Language"), "");
    EXPECT_EQ(fresh.readObject("Error").readNumber("Number"), ScriptError::UnsupportedLanguage);

    // "jscript" in lower case is taken, and the same control then evaluates.
    fresh.write("Language", "jscript");
    EXPECT_EQ(fresh.callVariant("Eval", {"1 + 1"}).asNumber(), 2);
}

TEST_F(ScriptControlTest, ARunawayScriptStopsAtTheTimeout)
{
    EXPECT_EQ(control.readNumber("Timeout"), ScriptControlComponent::defaultTimeoutMs);
    // 200 ms keeps the two endless scripts below from slowing the test.
    control.write("Timeout", 200);
    // spin's catch sits inside an endless loop. If the interruption could be caught, the loop
    // would simply start again and Run would never return.
    control.call("AddCode", {"function spin() { for (;;) { try { while (true) {} } catch (e) {} } }"});

    // ExecuteStatement returns nothing, so only the error number tells that the timeout struck.
    control.call("ExecuteStatement", {"while (true) {}"});
    EXPECT_EQ(errorNumber(), ScriptError::TimedOut);
    EXPECT_TRUE(control.callVariant("Run", {"spin"}).isEmpty()) << "a catch does not hold the interruption";
    EXPECT_EQ(errorNumber(), ScriptError::TimedOut);

    EXPECT_EQ(control.callVariant("Eval", {"1 + 1"}).asNumber(), 2) << "the engine runs again afterwards";
    EXPECT_EQ(errorNumber(), 0);
}

TEST_F(ScriptControlTest, WhatAScriptCanMakeEndlessStopsWithinTheTimeout)
{
    // Each case must end in under twice this.
    constexpr int timeoutMs = 1000;
    control.write("Timeout", timeoutMs);
    // This handle is read once, before the loop. The last case counts procedures through it after
    // that case's Reset and AddCode.
    const AutomationObject procedures = control.readObject("Procedures");
    // In the second case, b holds 1000 zeros, c holds b 1000 times and d holds c 1000 times.
    // Converting d would yield 1000 × 1000 × 1000 values from three arrays.
    const struct {
        const char *name;
        const char *code;
        std::function<AutomationVariant()> read;
        int number;
    } cases[] = {
        {"an array holding itself twice", "var a = []; a.push(a, a);",
         [&] { return control.callVariant("Eval", {"a"}); }, ScriptError::NotConvertible},
        {"a billion elements",
         "var b = new Array(1000).fill(0); var c = new Array(1000).fill(b);"
         "var d = new Array(1000).fill(c);",
         [&] { return control.callVariant("Eval", {"d"}); }, ScriptError::NotConvertible},
        {"a function whose parameters are a spinning trap",
         "var f = new Proxy(function () {}, { getOwnPropertyDescriptor: function () { while (true) {} } });",
         [&] { return procedures.readVariant("Count"); }, ScriptError::TimedOut},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Reset drops the previous case's code, so each case's names start fresh.
        control.call("Reset");
        control.call("AddCode", {testCase.code});
        // Adding the code must succeed; only reading its result may fail.
        ASSERT_EQ(errorNumber(), 0);
        QElapsedTimer elapsed;
        elapsed.start();
        const AutomationVariant value = testCase.read();
        EXPECT_LT(elapsed.elapsed(), 2 * timeoutMs);
        // Whatever fails gives an empty or zero value, never a partial conversion.
        EXPECT_TRUE(value.isEmpty() || value.asNumber() == 0);
        EXPECT_EQ(errorNumber(), testCase.number);
    }
    // row appears twice in the outer array, but neither holds itself.
    const AutomationVariant shared = control.callVariant("Eval", {"var row = [1, 2]; [row, row]"});
    ASSERT_EQ(shared.arrayCount(), 2) << "an array met twice is no loop";
    // Indices start at 1: the outer array's second element is row, and row's second value is 2.
    EXPECT_EQ(shared.asVariant(2).asNumber(2), 2);
    // e holds 1, 2 and itself. Both + and toLocaleString leave the self-reference empty, giving
    // "1,2,".
    EXPECT_EQ(
        control.callVariant("Eval", {"var e = [1, 2]; e.push(e); e + ';' + [e].toLocaleString()"}).asText(),
        "1,2,;1,2,")
        << "an array joined into itself is left out, as other engines do";
    // 100,000 levels of nesting. The script catches the error itself, so Eval returns the error's
    // name as text.
    EXPECT_EQ(
        control
            .callVariant("Eval", {"var n = []; for (var i = 0; i < 100000; ++i) n = [n]; try { '' + n; } "
                                  "catch (e) { e.name; }"})
            .asText(),
        "RangeError")
        << "arrays nested deeper than the stack give an error, not a crash";
}

TEST_F(ScriptControlTest, TheControlGivenToItsOwnScriptIsStillFreed)
{
    // The QPointer turns null when the control's object is destroyed, so it tells whether the
    // object still exists without keeping it alive.
    const QPointer<QObject> alive = control.object();
    // The control is handed to its own script under the name ctl.
    control.call("AddObject", {"ctl", control});
    // Modules.Count is 1 here, and the nested Eval adds 42, giving 43.
    EXPECT_EQ(control.callVariant("Eval", {"ctl.Modules.Count + ctl.Eval('6 * 7')"}).asNumber(), 43);
    AutomationObject handedOut = control.callVariant("Eval", {"ctl"}).asObject();
    EXPECT_EQ(handedOut.object(), alive.data());

    control.clear();
    // Clearing the fixture's handle leaves the one Eval handed out.
    ASSERT_FALSE(alive.isNull()) << "the handle the script handed out keeps it";
    EXPECT_EQ(handedOut.readText("Language"), "JavaScript");
    handedOut.clear();
    // Once that handle is cleared too, the script's own reference to ctl no longer keeps the
    // control alive.
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ScriptControlTest, AnAddedObjectIsReachedByNameBothWays)
{
    auto *counter = new Counter;
    // The Counter is given to a handle here, and the same handle is used for both AddObject calls.
    const AutomationObject counterHandle = AutomationObject::adopt(counter);
    control.call("AddObject", {"counter", counterHandle});
    ASSERT_EQ(errorNumber(), 0);

    // Member names are found whatever their case: Total sets 5, and ADD(2, 3) raises it to 10.
    EXPECT_EQ(control.callVariant("Eval", {"counter.Total = 5; counter.ADD(2, 3)"}).asNumber(), 10);
    EXPECT_EQ(counter->total(), 10);
    EXPECT_EQ(control.callVariant("Eval", {"counter.total"}).asNumber(), 10);
    // self() comes back to the script as the same object it already holds, so === holds.
    EXPECT_TRUE(control.callVariant("Eval", {"counter.isSelf(counter.self()) && counter.self() === counter"})
                    .asBool());
    // Only what Counter declares is offered; objectName, which QObject supplies, is not.
    EXPECT_TRUE(control.callVariant("Eval", {"'add' in counter && !('objectName' in counter)"}).asBool());
    EXPECT_TRUE(control.callVariant("Eval", {"counter.missing"}).isEmpty());
    EXPECT_EQ(control.callVariant("Eval", {"counter"}).asObject().object(), counter)
        << "the proxy comes out as the object";

    control.call("AddObject", {"counter", counterHandle});
    // A second object under a name already in use is refused with NameInUse.
    EXPECT_EQ(errorNumber(), ScriptError::NameInUse);

    auto *other = new Counter;
    // The third argument, true, puts other's members in global scope, so scripts call them without
    // a name before them.
    control.call("AddObject", {"other", AutomationObject::adopt(other), true});
    // total = 4, then add(1, 1) raises it to 6.
    EXPECT_EQ(control.callVariant("Eval", {"total = 4; add(1, 1)"}).asNumber(), 6) << "members as globals";
    EXPECT_EQ(other->total(), 6);

    // Reset removes added objects as well as code.
    control.call("Reset");
    EXPECT_TRUE(control.callVariant("Eval", {"typeof counter"}).asText() == "undefined");
}

TEST_F(ScriptControlTest, RunConvertsArgumentsAndResultsBothWays)
{
    control.call("AddCode", {"function echo(v) { return v; }\n"
                             "function type(v) { return Object.prototype.toString.call(v); }\n"
                             "function count() { return arguments.length; }"});
    const QDateTime date(QDate(2024, 2, 29), QTime(13, 45, 10));
    AutomationVariant texts;
    texts = AutomationVariant::fromQVariant(QStringList{"a", "b"});
    AutomationVariant bytes;
    // The value is stored as a byte array, not as text.
    bytes.assign("\x01\xff", AutomationVariant::Bytes::AsByteArray);
    // Each case gives the value passed in, the class a script sees it as, and the kind echo hands
    // back.
    const struct {
        const char *name;
        AutomationVariant value;
        const char *scriptType;
        int kindBack;
    } cases[] = {
        {"number", 2.5, "[object Number]", AutomationVariant::Number},
        {"integer", 7, "[object Number]", AutomationVariant::Number},
        {"text", "歌名", "[object String]", AutomationVariant::Text},
        {"bool", true, "[object Boolean]", AutomationVariant::Bool},
        {"date", date, "[object Date]", AutomationVariant::Date},
        {"empty", AutomationVariant(), "[object Undefined]", AutomationVariant::Empty},
        {"text array", texts, "[object Array]", AutomationVariant::VariantArray},
        {"byte array", bytes, "[object Array]", AutomationVariant::VariantArray},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // type reports the class through Object.prototype.toString, so it shows what the script
        // actually received.
        EXPECT_EQ(control.callVariant("Run", {"type", testCase.value}).asText(), testCase.scriptType);
        const AutomationVariant back = control.callVariant("Run", {"echo", testCase.value});
        EXPECT_EQ(back.kind(), testCase.kindBack);
        // A value that is not an array has an arrayCount below 0 and is compared as text. Arrays
        // are compared element by element from index 1. The byte array arrives as a script array
        // and comes back as VariantArray, not as bytes.
        if (testCase.value.arrayCount() < 0) {
            EXPECT_EQ(back.asText(), testCase.value.asText());
            continue;
        }
        ASSERT_EQ(back.arrayCount(), testCase.value.arrayCount());
        for (int i = 1; i <= back.arrayCount(); ++i)
            EXPECT_EQ(back.asText(i), testCase.value.asText(i));
    }
    EXPECT_EQ(control.callVariant("Run", {"count"}).asNumber(), 0);
    // Two empty arguments make arguments.length 2, so empty values are passed, not dropped.
    EXPECT_EQ(control.callVariant("Run", {"count", AutomationVariant(), AutomationVariant()}).asNumber(), 2)
        << "an empty argument given still counts";
}

TEST_F(ScriptControlTest, OffersTheGlobalModulesFunctionsAndValues)
{
    // Three functions and one variable, and escape reuses a built-in's name.
    control.call("AddCode", {"function first(a, b) {}\nvar value = 3;\nfunction second() {}\n"
                             "function escape(text) {}"});
    // counter's members go into global scope, yet must not count as procedures.
    control.call("AddObject", {"counter", AutomationObject::adopt(new Counter), true});

    const AutomationObject procedures = control.readObject("Procedures");
    EXPECT_EQ(procedures.readNumber("Count"), 3)
        << "neither built-ins nor added objects are procedures, but a function by a built-in's name is";
    EXPECT_EQ(procedures.callObject("Item", {1}).readText("Name"), "escape") << "in the built-in's place";
    EXPECT_EQ(procedures.callObject("Item", {"escape"}).readNumber("NumArgs"), 1);
    EXPECT_EQ(procedures.callObject("Item", {"first"}).readNumber("NumArgs"), 2);
    EXPECT_EQ(procedures.callObject("Item", {"second"}).readText("Name"), "second");
    // Item 4 lies past the three procedures and reads as empty.
    EXPECT_TRUE(procedures.callObject("Item", {4}).isEmpty());

    // CodeObject's Item reads and writes a script global by name, and the next Eval sees the
    // written 8.
    const AutomationObject code = control.readObject("CodeObject");
    EXPECT_EQ(code.readNumber("Item", {"value"}), 3);
    EXPECT_TRUE(code.write("Item", {"value"}, 8));
    EXPECT_EQ(control.callVariant("Eval", {"value"}).asNumber(), 8);

    const AutomationObject modules = control.readObject("Modules");
    // The code lives in a single module named "global", which offers the same three procedures.
    EXPECT_EQ(modules.readNumber("Count"), 1);
    EXPECT_EQ(modules.callObject("Item", {"global"}).readObject("Procedures").readNumber("Count"), 3);
}

} // namespace

#include "scriptcontrol_test.moc"
