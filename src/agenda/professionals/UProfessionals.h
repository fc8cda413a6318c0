/*
 * Declares a form built around one public query, TProfessionals, whose current row gives
 * professional() the key it returns. Five private queries stand beside it for the related data,
 * and the pages are separate widgets that the form keeps pointers to. The navigator reaches the
 * form through mayPerform, which answers yes or no for a button, and performed, which answers
 * nothing.
 */
#pragma once

#include "controls/lookup/Navigator.h"
#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QLabel;
class QToolButton;
class TBBNavigator;
class TDBEditLabel;
class TfrMutuas;

namespace forms {
class Tabs;
}

namespace agenda {
class PeriodsPage;
class AbsencesPage;
}  // namespace agenda

/// The professionals: who they are, how they are paid, when they work and when they are away, and their place in the
/// agenda.
class TFProfessionals : public forms::Form {
    Q_OBJECT

public:
    TFProfessionals();

private:
    // Declared ahead of the queries, and so initialised before them whatever order the constructor
    // lists.
    db::Connection& m_db;

public:
    data::Query TProfessionals;

private:
    void formShow() override;
    bool formCloseQuery() override;

    QWidget* identity();
    QWidget* generalPage();
    QWidget* economicPage();
    QWidget* orderPage();
    QWidget* patientsPage();
    QWidget* specialities();
    QWidget* companies();
    QWidget* conditions();
    void editCondition(bool isNew);
    void removeCondition();

    void fillNewRecord();
    bool mayPerform(TBBNavigateBtn which);
    void performed(TBBNavigateBtn which);
    bool passesChecks();
    void offerTrust();
    void followProfessional();
    void setEditingPagesShown(bool shown);
    void pickColour();
    void loadPicture();
    void addSpeciality();
    void removeSpeciality();
    void addCompany();
    void removeCompany();
    void switchPrincipal();
    void moveInOrder(int direction);
    // Reads the key from the current row at each call, so a result kept in a variable does not
    // follow a move to another record.
    int professional() const { return TProfessionals["PRFREGISTRE"].toInt(); }

    data::Query tProfEsp;
    data::Query tPrfEmp;
    data::Query tProf_Pac;
    data::Query TOrdenAgenda;
    data::Query tPRFCE;
    // These two pointers have no initial value here, unlike those below, so the constructor must
    // set them before anything reads them.
    TBBNavigator* m_navigator;
    forms::Tabs* m_pages;
    QWidget* m_identity = nullptr;
    TDBEditLabel* m_code = nullptr;
    QLabel* m_colour = nullptr;
    QLabel* m_picture = nullptr;
    QWidget* m_generalPage = nullptr;
    QWidget* m_patientsPage = nullptr;
    agenda::PeriodsPage* m_periods = nullptr;
    agenda::AbsencesPage* m_absences = nullptr;
    QWidget* m_list = nullptr;
    TfrMutuas* m_insurers = nullptr;
    QList<QWidget*> m_whileEditing;
};
