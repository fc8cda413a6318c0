#pragma once

#include "patients/record/PatientRules.h"
#include "platform/data/DataSet.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"

class TDBEditLabel;
class TDBFind;

namespace controls {
class Choice;
class Labelled;
struct EditOptions;
}  // namespace controls

namespace patients {

/// The fields of a patient's record, with the small behaviours that tie one to another.
class RecordFields : public forms::Panel {
    Q_OBJECT

public:
    explicit RecordFields(data::DataSet& patient);

    /// Whether the history number can be typed now, and whether free numbers are on offer at all and now.
    void setHistoryAccess(bool editable, bool offersFreeNumbers, bool numbering);

    DocumentRule documentRule() const;
    void focusFirst();
    /// Goes to the field at fault.
    void focusOn(Fault fault);

private:
    forms::Item personalData();
    forms::Item otherData();
    forms::Item economicData();

    TDBEditLabel* edit(const QString& caption, const QString& field, const controls::EditOptions& options);
    TDBEditLabel* edit(const QString& caption, const QString& field);
    TDBEditLabel* telephone(const QString& caption, const QString& field);
    QWidget* check(const QString& caption, const QString& field);
    TDBFind* lookup(const QString& caption, const QString& field, const QString& search, const QString& select,
                    const QString& filledField = {});
    QWidget* shownFrom(TDBFind* find, int column, const QString& name, const QString& caption);
    forms::Item origin(TDBFind* find, const QString& otherField);
    QWidget* tutor(const QString& caption, const QString& field, const QString& unlinkName);
    void editAddress();
    void pickFreeNumber();
    /// Runs `update` once the fields are laid out, and whenever the record or its state changes.
    void follow(const std::function<void()>& update);

    data::DataSet& m_patient;
    QMap<int, DocumentRule> m_documentRules;
    TDBEditLabel* m_history = nullptr;
    QWidget* m_freeNumbers = nullptr;
    controls::Choice* m_documentKind = nullptr;
    QMap<Fault, controls::Labelled*> m_fieldAtFault;
    std::vector<std::function<void()>> m_followers;
};

}  // namespace patients
