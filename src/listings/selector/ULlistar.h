#pragma once

#include "core/security/FormSeguridad.h"
#include "listings/selector/Selection.h"
#include "platform/forms/Form.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace listings {
class SelectionRow;
}

/// The selector: the listings of up to three groups, the selection panels of the one chosen, and its outputs.
class TFLlistar : public forms::Dialog {
    Q_OBJECT

public:
    enum class Output { Design, Export, Pdf, Preview, Print };

    explicit TFLlistar(QWidget* parent = nullptr);

    /// Lists the groups' listings and lets the user run them until the window is closed. An owner inside the main
    /// window is minimised meanwhile.
    void Mostrar(const QStringList& groups, QWidget* owner);

    /// Runs the chosen listing, as its button does.
    void run(Output output, int format = -1);

private:
    void formShow() override;
    void formClose() override;
    void paintEvent(QPaintEvent* event) override;

    void listListings();
    void choose(int numero);
    void backToList();
    void fitHeight();
    void enableOutputs(bool enabled);
    void checkDate();
    listings::Selection selection() const;
    void deliver(Output output, int format, const listings::Definition& definition, const listings::Request& request);

    db::Connection& m_db;
    QStringList m_groups;
    QPointer<QWidget> m_minimised;
    std::optional<listings::Definition> m_definition;
    std::vector<listings::Order> m_orders;
    std::vector<listings::SelectionRow*> m_rows;

    QTreeWidget* m_list;
    QLineEdit* m_title;
    QLineEdit* m_date;
    QComboBox* m_order;
    QCheckBox* m_printSummary;
    QCheckBox* m_printSystemLine;
    QPushButton* m_back;
    QWidget* m_panels;
    QWidget* m_bar;
    QLabel* m_processing;
    QList<QPushButton*> m_outputs;
    bool m_maintenance = false;

    TFormSeguridad FormSeguridad1;
};
