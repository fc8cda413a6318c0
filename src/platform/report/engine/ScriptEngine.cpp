/*
 * Runs template scripts in a QJSEngine and converts the values that cross its border. evaluate and
 * call both go through guarded, which marks the run for the Watchdog's thread and turns an
 * interruption or a script error into Error. Scripts reach the report's functions through closures
 * that end in callHost, which converts the arguments on the way in and the answer on the way back.
 */
#include "platform/report/engine/ScriptEngine.h"

#include "platform/base/Error.h"
#include "platform/report/engine/Values.h"

#include <condition_variable>
#include <thread>

namespace report {

/// Interrupts the engine when one run lasts too long. It takes a thread, as the script never yields its own.
class ScriptEngine::Watchdog {
public:
    explicit Watchdog(QJSEngine& engine) : m_thread([this, &engine](std::stop_token stop) { watch(engine, stop); }) {}

    // Run numbers are not reused, so two short runs in a row cannot pass for one long one.
    void start() { m_running = ++m_runs; }
    void finish() { m_running = 0; }

private:
    void watch(QJSEngine& engine, const std::stop_token& stop)
    {
        constexpr auto tick = std::chrono::milliseconds(100);
        constexpr int patience = 20;
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any sleeper;
        qint64 seen = 0;
        for (int ticks = 0; !sleeper.wait_for(lock, stop, tick, [&] { return stop.stop_requested(); });) {
            const qint64 run = m_running;
            // Counts the ticks on which the same run is still going. The tick that first sees a
            // run sets 0, so the interruption comes 20 ticks later, some 2.0 to 2.1 seconds into
            // the run.
            ticks = run != 0 && run == std::exchange(seen, run) ? ticks + 1 : 0;
            if (ticks >= patience)
                engine.setInterrupted(true);
        }
    }

    qint64 m_runs = 0;
    std::atomic<qint64> m_running = 0;
    // Declared last, so the thread starts once the counters exist and is joined before they go.
    std::jthread m_thread;
};

namespace {

/// Only plain values leave a script, so reading one cannot run more of it.
QVariant fromScript(const QJSValue& value)
{
    if (value.isDate())
        return value.toDateTime().isValid() ? value.toDateTime() : QVariant();
    if (value.isNumber())
        return std::isfinite(value.toNumber()) ? value.toNumber() : QVariant();
    return value.isBool() || value.isString() ? value.toVariant() : QVariant();
}

QVariantList listFromScript(const QJSValue& array)
{
    QVariantList values;
    // Takes at most 32 elements, whatever length the script claims: of 40, the last 8 are dropped.
    for (int i = 0; i < std::min(array.property("length").toInt(), 32); ++i)
        values << fromScript(array.property(quint32(i)));
    return values;
}

}  // namespace

// The functions are kept by reference and called by index, so the list must outlive this object
// and keep its order.
ScriptEngine::ScriptEngine(const std::vector<Function>& functions)
    : m_functions(functions), m_watchdog(std::make_unique<Watchdog>(m_engine))
{
    // This object has no parent, so without this line the engine's garbage collector would own it
    // once wrapped and could delete it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    m_engine.evaluate("function isSet(value) { return !!value && value !== '0'; }");
    // The closure keeps this object out of the scripts' reach.
    const QJSValue bind = m_engine.evaluate("(host, index) => (...values) => host.callHost(index, values)");
    for (size_t i = 0; i < functions.size(); ++i)
        m_engine.globalObject().setProperty(functions[i].name, bind.call({m_engine.newQObject(this), int(i)}));
}

ScriptEngine::~ScriptEngine() = default;

QJSValue ScriptEngine::toScript(const QVariant& value)
{
    // An image reaches the script as true, enough to test that there is one.
    if (value.isNull() || value.typeId() == QMetaType::QImage)
        return value.isNull() ? QJSValue(QJSValue::NullValue) : QJSValue(true);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumber(value))
        return toDouble(value);
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return m_engine.toScriptValue(value.toDateTime());
    return plainText(value);
}

QJSValue ScriptEngine::guarded(const QString& source, const std::function<QJSValue()>& run)
{
    m_watchdog->start();
    const auto finish = qScopeGuard([this] { m_watchdog->finish(); });
    const QJSValue result = run();
    // toString can run script code as well, so it is called while the watchdog still counts and
    // before the interruption is checked.
    const QString failure = result.isError() && !m_engine.isInterrupted() ? result.toString() : QString();
    if (m_engine.isInterrupted())
        throw Error(QObject::tr("El script del listado no termina y se ha detenido: %1").arg(source.left(80)));
    if (result.isError())
        throw Error(QObject::tr("Error en la expresión «%1» del listado: %2").arg(source.left(80), failure.left(200)));
    return result;
}

QJSValue ScriptEngine::evaluate(const QString& code, const QString& source)
{
    return guarded(source, [&] {
        QStringList thrownAt;
        const QJSValue result = m_engine.evaluate(code, {}, 1, &thrownAt);
        // A script can throw something other than an error, such as a text. Wrapping it lets
        // guarded recognise the failure.
        return thrownAt.isEmpty() || result.isError()
                   ? result
                   : m_engine.newErrorObject(QJSValue::GenericError, result.toString());
    });
}

QVariant ScriptEngine::call(const QJSValue& function, const QVariantList& arguments, const QString& source)
{
    QJSValueList values;
    for (const QVariant& argument : arguments)
        values << toScript(argument);
    QVariant answer;
    guarded(source, [&] {
        const QJSValue result = function.call(values);
        // Converted inside the guarded run, as reading an array's elements can run getters.
        answer = result.isArray() ? listFromScript(result) : fromScript(result);
        return result;
    });
    return answer;
}

QJSValue ScriptEngine::callHost(int function, const QJSValue& arguments)
{
    return toScript(m_functions[size_t(function)].call(listFromScript(arguments)));
}

}  // namespace report
