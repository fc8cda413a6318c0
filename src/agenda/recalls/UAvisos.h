#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QCalendarWidget;
class QLabel;
class QListWidget;
class TBBNavigator;

namespace forms {
class Tabs;
}

/// The recall notices by month: the pending ones, which are entered, changed, deleted and marked here, and those
/// already marked, which can be made pending again.
class TFAvisos : public forms::Form {
    Q_OBJECT

public:
    TFAvisos();

    /// Reads the list of the page and month chosen.
    void TreuAvisos();

    data::Query TAvisos;
    /// The patient the list is restricted to; 0 for all.
    int PacientFiltre = 0;

private:
    void formShow() override;
    void formClose() override;

    bool onPendingPage() const;
    QListWidget* monthList() const;
    void loadMonths();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton2Click();
    void BBNavigator1AfterBtnClick(int button);
    void BBNavigator1ClickCercar();
    void BBNavigator1ClickFiltrar();
    void DPChange();
    void EPAcientChange();

    forms::Tabs* m_pages;
    QListWidget* m_pending;
    QListWidget* m_marked;
    TBBNavigator* m_navigator;
    QCalendarWidget* m_picker;
    QLabel* m_phones;
    QWidget* m_fields;
};

/// Prints a month's letters or labels, of every year, and marks the notices that they took.
class TFGestion_Avisos : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFGestion_Avisos(QWidget* parent = nullptr);

private:
    void formShow() override;
    void formClose() override;
    void BitBtn2Click();

    class QComboBox* m_month;
    class QButtonGroup* m_choice;
};
