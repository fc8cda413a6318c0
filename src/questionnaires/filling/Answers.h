#pragma once

#include "platform/db/Value.h"
#include "questionnaires/items/Item.h"

#include <QByteArray>
#include <QString>

namespace questionnaires {

/// One row of CS_ENCUESTAS_DATOS as a save writes it: the item's answer and the item itself in its stored form.
struct AnswerRow {
    int field = 0;
    QString name;
    /// The class under which the filling program stores it (TIPO_CONTROL).
    QString className;
    /// Which value column holds the answer: " " for labels and charts.
    QString dataColumn;
    /// The container's name; empty on the page.
    QString container;
    db::Value shortText;
    db::Value longText;
    db::Value integer;
    /// A counter takes its number when the questionnaire is first saved.
    bool counter = false;
    QByteArray properties;
};

/// The name a filled questionnaire stores an item's class under.
QString storedControlName(const Item& item);

/// The answer that an item shows, with its stored text. `container` is the name of the container it stands in.
AnswerRow answerOf(const Item& item, const QString& container);

/// Puts a stored answer back into its item. A drop-down list chooses its stored text, shown even when its list no
/// longer offers it; a counter shows its number. Marks that do not form whole groups end the reading.
void restoreAnswer(Item& item, const db::Value& shortText, const db::Value& longText, const db::Value& integer);

/// The marks of an image as stored: "x,y," per mark, or "x,y,state," with states.
QString marksText(const Item& item);

}  // namespace questionnaires
