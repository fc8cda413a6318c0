#pragma once

#include "listings/selector/Panel.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace db {
class Connection;
}

namespace listings {

/// One selection panel of the selector: its caption and its edits, or its options.
class SelectionRow : public QWidget {
    Q_OBJECT

public:
    /// `number` counts from 1, and names the components: eDe1, eA1, RB10, RC23...
    SelectionRow(db::Connection& db, int number, Panel panel);

    const Panel& panel() const { return m_panel; }
    PanelValue value() const;
    /// Puts back the values that the panel starts with.
    void reset();

private:
    struct Side {
        QLineEdit* edit = nullptr;
        QLabel* description = nullptr;
    };

    QWidgetList makeSide(Side& side, const QString& suffix);
    void lookUp(Side& side);
    void describe(Side& side);
    void leave(Side& side);

    db::Connection& m_db;
    Panel m_panel;
    Side m_from, m_to;
    std::vector<std::pair<int, QAbstractButton*>> m_options;
};

}  // namespace listings
