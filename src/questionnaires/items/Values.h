#pragma once

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QJsonValue>
#include <QMargins>
#include <QPen>

namespace questionnaires {

/// The stored form's values that are objects, each read with its own checks (they throw Error) and written back
/// the same.

/// "#rrggbb"; Null for an invalid colour.
QJsonValue colorToJson(const QColor& color);
QColor colorFromJson(const QJsonValue& value);

/// A font with its colour; a font with no colour of its own has an invalid one.
struct StoredFont {
    QFont font;
    QColor color;
};
QJsonValue fontToJson(const QFont& font, const QColor& color);
StoredFont fontFromJson(const QJsonValue& value);

/// The font of a questionnaire that has none stored, wherever it is shown or printed.
QFont defaultQuestionnaireFont();

QJsonValue penToJson(const QPen& pen);
QPen penFromJson(const QJsonValue& value);
QJsonValue brushToJson(const QBrush& brush);
QBrush brushFromJson(const QJsonValue& value);
QJsonValue marginsToJson(const QMargins& margins);
QMargins marginsFromJson(const QJsonValue& value);

/// Raw bytes as base64, Null when empty; reading refuses more than 4 MiB.
QJsonValue dataToJson(const QByteArray& bytes);
QByteArray dataFromJson(const QJsonValue& value);

/// Refuses, with Error, an object holding keys other than those.
void onlyKeys(const QJsonObject& object, const QStringList& keys);
/// A member of an object of the stored form, checked: throws Error when missing (unless optional) or mistyped.
int integerMember(const QJsonObject& object, const QString& key, int lowest, int highest, int fallback,
                  bool optional = true);
QString textMember(const QJsonObject& object, const QString& key, int longest);
QString choiceMember(const QJsonObject& object, const QString& key, const QStringList& choices, int fallback);

}  // namespace questionnaires
