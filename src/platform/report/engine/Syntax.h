#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace report {

/// A stretch of a template's text: literal, or an expression that stood in brackets.
struct Piece {
    QString text;
    bool isExpression = false;
    QString format;
};

/// A bracket that is never closed is literal.
std::vector<Piece> splitText(const QString& text);

/// A name in an expression: `name`, `name.member` or `name(argument)`.
struct Reference {
    QString name, member;
    std::optional<QString> argument;
};

/// Offers each name outside string literals to `replace`, and puts what that returns, if anything, in its place.
QString replaceReferences(const QString& code, const std::function<std::optional<QString>(const Reference&)>& replace);

}  // namespace report
