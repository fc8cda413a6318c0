#pragma once

#include <QString>

#include <stdexcept>

/// A failure whose message is fit to be shown to the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

/// Stops what the user started, silently: whoever throws it has already said why.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "aborted"; }
};
