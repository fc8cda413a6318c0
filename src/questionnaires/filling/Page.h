#pragma once

#include "questionnaires/filling/Answers.h"
#include "questionnaires/filling/Datums.h"
#include "questionnaires/formulas/Formulas.h"
#include "questionnaires/items/Data.h"
#include "questionnaires/items/StoredForm.h"

#include <QDateTime>
#include <QMap>
#include <QScrollArea>

#include <functional>
#include <memory>

namespace questionnaires {

class ListaDesplegable;

/// One questionnaire shown as its live items, one page under the other: a new one built from its model, or a filled
/// one rebuilt from its own stored copy. Outside editing its items take no input.
class QuestionnairePage : public QScrollArea, public ItemPage {
    Q_OBJECT

public:
    explicit QuestionnairePage(db::Connection& db, QWidget* parent = nullptr);
    ~QuestionnairePage() override;

    void setPatient(int patient) { m_patient = patient; }
    /// The professional whose data the automatic items show.
    void setProfessional(int professional) { m_data.setProfessional(professional); }

    /// Builds a new questionnaire of the model for the date given. In the statistics ("EX") every text box takes
    /// input, those with a datum too. Throws Error, and then shows nothing, when the model or one of its items
    /// cannot be read.
    void loadModel(int model, const QDateTime& date, const QString& origin = {});
    /// Rebuilds a filled questionnaire from its rows and computes its formulas once every item stands. Throws Error
    /// naming the row, and then shows nothing, when a stored row cannot be read.
    void loadInstance(int model, int instance);
    void clear();
    /// For a filled questionnaire: shows its text boxes' automatic data as they stand now, for its own date and
    /// professional, and gives those whose text differs from the stored one.
    std::vector<AnswerRow> refreshedData();
    /// Shows the automatic data and formulas as they stand now; typed answers and counters stay.
    void refreshData();
    bool isLoaded() const { return m_loaded; }
    int instance() const { return m_instance; }

    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);

    /// What a save writes: every item's answer, with the container that it stands in.
    std::vector<AnswerRow> answers() const;
    /// The description and dates that data 39 to 41 show.
    const QMap<Tdato, QString>& questionnaireData() const { return m_questionnaireData; }

    int modelId() const override { return m_model; }
    int patient() const override { return m_patient; }
    Item* itemNamed(const QString& name) const override;
    QList<Item*> items() const override { return m_items; }
    QWidget* surface() override { return m_surface; }

signals:
    /// An item was given the focus outside editing, which it does not keep; Tab goes past the page.
    void focusRefused(Qt::FocusReason reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    /// The questionnaire's pages as stored in its header.
    struct Header {
        QString description;
        int width = 730;
        int height = 1040;
        int pages = 1;
        db::Value colour;
        QByteArray font;
    };
    const Header& header() const { return m_header; }

private:
    void build(const Header& header, const std::vector<StoredRow>& rows);
    void refreshNew(Item& item, const QString& origin);
    /// Recalculates the formulas whenever an item changes from now on, and shows them all.
    void watchFormulas();
    QString datumText(Tdato datum);
    void guard(QWidget* widget);
    void refillDetails(const ListaDesplegable& master);

    db::Connection& m_db;
    QWidget* m_surface = nullptr;
    QList<Item*> m_items;
    std::unique_ptr<FormulaEngine> m_formulas;
    AutomaticData m_data;
    QMap<Tdato, QString> m_questionnaireData;
    QDateTime m_date;
    Header m_header;
    /// The stored short texts of a filled questionnaire, by field.
    QHash<int, QString> m_storedTexts;
    int m_instanceProfessional = 0;
    int m_model = 0;
    int m_instance = 0;
    int m_patient = 0;
    bool m_loaded = false;
    bool m_editing = false;
};

/// A date as the questionnaire data show it: the short date, and the time unless it is midnight.
QString questionnaireDateText(const QDateTime& moment);

}  // namespace questionnaires
