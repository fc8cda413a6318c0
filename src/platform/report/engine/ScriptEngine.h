#pragma once

#include "platform/report/engine/Data.h"

#include <QJSEngine>
#include <QObject>

#include <memory>

namespace report {

/// Runs a template's JavaScript, which sees the report's functions and nothing else of the program.
/// A script that fails, or that runs on for seconds, throws Error.
class ScriptEngine : public QObject {
    Q_OBJECT

public:
    explicit ScriptEngine(const std::vector<Function>& functions);
    ~ScriptEngine() override;

    /// `source` is how the user knows the code, for error messages.
    QJSValue evaluate(const QString& code, const QString& source);
    QVariant call(const QJSValue& function, const QVariantList& arguments, const QString& source);

    Q_INVOKABLE QJSValue callHost(int function, const QJSValue& arguments);

private:
    class Watchdog;

    QJSValue toScript(const QVariant& value);
    QJSValue guarded(const QString& source, const std::function<QJSValue()>& run);

    const std::vector<Function>& m_functions;
    QJSEngine m_engine;
    std::unique_ptr<Watchdog> m_watchdog;
};

}  // namespace report
