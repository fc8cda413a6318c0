#pragma once

#include "controls/grid/DadesGrid.h"
#include "support/Ui.h"

/// Queues choosing, in the next search window, the row whose field has that value.
inline void willChoose(const QString& field, const db::Value& value)
{
    onDialog("FConsultes", [=](QDialog& search) {
        auto* list = search.findChild<TDadesGrid*>();
        ASSERT_TRUE(list->dataSet()->locate(field, value));
        list->OnDblClick();
    });
}

/// Opens a lookup field's search window and chooses there.
inline void lookUp(const QObject& window, const QString& lookup, const QString& field, const db::Value& value)
{
    willChoose(field, value);
    focus(window, lookup);
    press(Qt::Key_F4);
}
