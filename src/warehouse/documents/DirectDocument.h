#pragma once

#include "controls/Controls.h"
#include "platform/data/MemTable.h"

namespace warehouse {

/// A document typed in memory and written at once when generated: a direct purchase, received in full, or a
/// direct delivery, served in full. Nothing reaches the database before "Generar".
class DirectDocument : public forms::Dialog {
    Q_OBJECT

public:
    DirectDocument(bool purchase, QWidget* parent);

    data::MemTable TLinies;

    /// Writes the document, after asking; true when it was written.
    bool generate();
    /// Whether at least one document was generated since the dialog opened.
    bool generated() const { return m_generated; }

private:
    void reevaluate();
    void price();
    void tax();
    void sumLines();
    void moveLine(int direction);
    void startNew();
    void leave();
    void nextLine();

    bool m_purchase;
    bool m_generated = false;
    TDtLabel* m_date;
    TEditFind* m_party;
    TEditFind* m_warehouse;
    TEditLabelO* m_remarks;
    QPushButton* m_generate;
    QLabel* m_totals;  ///< purchases only
    TNavVc* m_bar;
};

}  // namespace warehouse

class TFMGCompresDirectes : public warehouse::DirectDocument {
    Q_OBJECT

public:
    explicit TFMGCompresDirectes(QWidget* parent = nullptr) : DirectDocument(true, parent) {}
};

class TFMGEntreguesDirectes : public warehouse::DirectDocument {
    Q_OBJECT

public:
    explicit TFMGEntreguesDirectes(QWidget* parent = nullptr) : DirectDocument(false, parent) {}
};
