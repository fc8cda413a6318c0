#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

#include <QDate>

class QTabBar;

/// What reception should know of each professional that the agenda shows: on the day, and always.
class TFCitacions_ObsPrf : public forms::Dialog {
    Q_OBJECT

public:
    /// One tab for each professional, in the agenda's order.
    explicit TFCitacions_ObsPrf(const QList<int>& professionals, QWidget* parent = nullptr);

    /// The agenda's day, set before showing.
    QDate Dia;

signals:
    /// A day's observations were stored or removed: the agenda's mark for the day may change.
    void observationsChanged();

private:
    void formShow() override;
    bool formCloseQuery() override;
    void CarregaObservacions();
    void followState();
    void saveDay();

    data::Query tObsHoy;
    data::Query tObsGen;
    QTabBar* m_tabs;
    QList<int> m_professionals;
    std::vector<std::pair<QWidget*, data::Query*>> m_whileEditing;
    std::vector<std::pair<QWidget*, data::Query*>> m_whileBrowsing;
};
