#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

#include <QCoreApplication>

#include <map>

/// The small catalogues: each is declared once, as its table, its fields and its list, and shown by one page class.
namespace admin {

class CataloguePage;

/// One control of a catalogue's edit panel, made on the page's dataset.
struct CatalogueField {
    QString field;
    std::function<QWidget*(data::DataSet&)> make;
    /// Grid columns that it covers.
    int columns = 1;
};

CatalogueField text(const QString& name, const QString& caption, const QString& field,
                    const controls::EditOptions& options = {});
CatalogueField number(const QString& name, const QString& caption, const QString& field, int decimals = 2);
CatalogueField check(const QString& name, const QString& caption, const QString& field, const db::Value& checked = "1",
                     const db::Value& unchecked = "0");
CatalogueField memo(const QString& name, const QString& caption, const QString& field, int lines = 3);
CatalogueField choice(const QString& name, const QString& caption, const QString& field,
                      const controls::Choice::Options& options);
CatalogueField lookup(const QString& name, const QString& caption, const QString& field,
                      const controls::FindOptions& options);
/// Covers both columns of the edit panel.
CatalogueField wide(CatalogueField field);

/// The controls of rows of fields on a dataset, laid out in two columns; `made` receives each by its field.
forms::Item fieldGrid(data::DataSet& set, const std::vector<std::vector<CatalogueField>>& rows,
                      std::map<QString, QWidget*>* made = nullptr);

/// A field that must not be left empty, and the catalogue's message (a refusal) that says so.
struct Required {
    QString field;
    int message;
};

struct Catalogue {
    /// The tab's established name, and its caption.
    QString page;
    QString title;
    data::Statements statements;
    /// The generator of new keys; none when the database gives them.
    QString generator;
    /// The lookup definition of the search button; none hides it.
    QString search;
    /// The audit section of inserts, edits and deletions.
    QString audit;
    QString deleteMessage = QCoreApplication::translate("TFTaules", "Quieres borrar el registro ? ");
    /// Rows of the edit panel, two fields at most each.
    std::vector<std::vector<CatalogueField>> fields;
    GridColumns list;
    /// What a new row holds besides its key.
    db::Params newValues;
    /// Checked in order on saving.
    std::vector<Required> required;
    /// The field that gets the cursor on inserting and editing; by default the first.
    QString firstField;
    /// Whether what the catalogue shows besides its rows goes under the list rather than beside it.
    bool sideBelow = false;
    /// With titles, the list and what the catalogue shows besides its rows are two pages instead, the list's first.
    struct Pages {
        QString list;
        QString side;
    } pages;
};

/// The navigator, the edit panel and the list of one catalogue. Only a page that is opened reads its table.
class CataloguePage : public forms::Panel {
    Q_OBJECT

public:
    explicit CataloguePage(Catalogue catalogue, QWidget* parent = nullptr);

    const Catalogue& catalogue() const { return m_catalogue; }
    /// The control of a field of the edit panel.
    QWidget* control(const QString& field) const;
    /// Puts the cursor in the field's control, and refuses the save.
    [[noreturn]] void refuse(const QString& field, int message);

    data::Query table;
    TBBNavigator* const bar;
    TDadesGrid* const list;
    /// The room right of the list, for what a catalogue shows besides its rows.
    QWidget* const side;

private:
    void checkRequired();

    Catalogue m_catalogue;
    std::map<QString, QWidget*> m_controls;
};

}  // namespace admin
