#pragma once

#include "questionnaires/items/Item.h"
#include "questionnaires/items/StoredForm.h"

#include <memory>

namespace questionnaires {

/// The class an item is built as, for any name it is stored under (its palette name or the older standard one,
/// compared exactly); empty for a name of no item class.
QString canonicalClassName(const QString& storedName);
/// Every name an item class is stored under.
QStringList storedClassNames();

/// A new item of that class at its defaults, without a parent; none for an unknown name.
std::unique_ptr<Item> newItem(const QString& storedName, const ItemContext& context);

/// The name of the class that the filling program builds for a stored class name: palette names map to the older
/// standard ones, every other name is left as it is.
QString ClaseControl(const QString& storedName);

/// The answer column that holds an item's value in a model: none for labels, shapes and containers,
/// VALOR_TEXTO_LARGO for long texts, VALOR_TEXTO_CORTO for the rest.
QString answerColumn(const QString& storedName);

/// Builds the live item of a stored row inside the page's container that the row names (a Contenedor or a
/// Grafico), or on the page's surface when it names none or one the page lacks. Throws Error naming the row, and
/// then leaves nothing behind.
Item* createItem(const StoredRow& row, const ItemContext& context, ItemPage& page);

/// Builds all the rows of a questionnaire, containers (and charts, which may hold items) first, each item inside the
/// container its row names among those built here or already on the page. All or nothing: at the first refused row
/// every item built so far is deleted and the Error goes on. The items come in the order of the rows.
std::vector<Item*> createItems(const std::vector<StoredRow>& rows, const ItemContext& context, ItemPage& page);

}  // namespace questionnaires
