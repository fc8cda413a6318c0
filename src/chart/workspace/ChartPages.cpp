#include "chart/workspace/ChartPages.h"

#include "chart/odontogram/Odontogram.h"
#include "chart/odontogram/ToothStates.h"
#include "chart/odontogram/UFrameSituacio.h"
#include "chart/odontogram/UPiezas.h"
#include "chart/perio/UFrameIndexPlaca.h"
#include "chart/perio/UFramePeriodoncia.h"
#include "chart/teeth/Teeth.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Components.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

#include <utility>

namespace chart {

namespace {

/// A page of the chart that reads what it shows once it is in sight: a visit opens on its own page, and most of the
/// chart's are never looked at in it.
class PageInSight : public VisitPage {
protected:
    /// Reads what the page shows now when it is in sight, else as soon as it comes into sight.
    void refresh()
    {
        m_stale = !isVisible();
        if (!m_stale)
            read();
    }
    /// Nothing is left to read once the visit is left.
    void forget() { m_stale = false; }

    void showEvent(QShowEvent* event) override
    {
        VisitPage::showEvent(event);
        if (std::exchange(m_stale, false))
            read();
    }

private:
    virtual void read() = 0;

    bool m_stale = false;
};

/// The visit's teeth, as they were at first, as they are on the visit's day, or with what is planned.
class OdontogramPage : public PageInSight {
public:
    OdontogramPage() : m_chart(new Odontogram("IOdontograma", DMArxius.FIBDades())), m_views(new QButtonGroup(this))
    {
        std::vector<forms::Item> choices;
        const std::pair<OdontogramView, QString> views[] = {{OdontogramView::Initial, tr("Situación inicial")},
                                                            {OdontogramView::AtDate, tr("Situación actual")},
                                                            {OdontogramView::Planned, tr("Situación futura")}};
        for (const auto& [view, caption] : views) {
            auto* choice = forms::named(QString("rbVista%1").arg(int(view)), new QRadioButton(caption));
            m_views->addButton(choice, int(view));
            choices.push_back(choice);
        }
        m_previousDate = forms::label({}, "lFechaHistorico");
        auto* history = forms::named("rbHistorico", new QRadioButton(tr("Histórico")));
        history->setToolTip(tr("La situación del día de la visita anterior que se muestra en la visita actual"));
        m_views->addButton(history, History);
        choices.push_back(history);
        choices.push_back(m_previousDate);
        choices.push_back(forms::stretch());
        m_views->button(int(OdontogramView::AtDate))->setChecked(true);
        forms::Column{forms::Row(choices), forms::grow(m_chart)}.attachTo(this);
        connect(m_views, &QButtonGroup::idClicked, this, [this] { refresh(); });
        connect(m_chart, &Odontogram::toothPressed, this, &VisitPage::toothChosen);
        connect(m_chart, &Odontogram::toothDoubleClicked, this,
                [this](int tooth) { forms::guarded([&] { openToothStates(tooth); }); });
        lineEdited(false);
    }

    void showVisit(const OpenVisit& visit, bool) override
    {
        m_visit = visit;
        m_views->button(int(OdontogramView::AtDate))->setChecked(true);
        refresh();
    }
    void leaveVisit() override
    {
        forget();
        m_visit = {};
        m_chart->setPictures({});
    }
    void treatmentsChanged() override { refresh(); }
    void previousVisitShown(QDate date) override
    {
        m_previous = date;
        m_previousDate->setText(date.isValid() ? date.toString("dd/MM/yyyy") : QString());
        if (m_views->checkedId() == History)
            refresh();
    }
    void lineEdited(bool editing) override
    {
        m_pointing = editing;
        m_chart->setToolTip(editing ? tr("Pulse sobre el odontograma, para seleccionar la pieza")
                                    : tr("Doble click para acceder al control de piezas"));
    }

private:
    /// "Control piezas" for the tooth, named as its dentition has it, from the visit's day.
    void openToothStates(int tooth)
    {
        if (m_pointing || tooth == 0 || m_visit.patient == 0)
            return;
        if (dentitionState(DMArxius.FIBDades(), m_visit.patient, tooth) == 25)
            tooth += DeciduousOffset;
        TFPiezas(this).Mostrar(tooth, m_visit.patient, m_visit.date);
        refresh();
    }

    void read() override
    {
        if (m_visit.patient == 0)
            return;
        if (m_views->checkedId() == History)
            ActualitzaOdont(*m_chart, DMArxius.FIBDades(), m_visit.patient, OdontogramView::AtDate,
                            m_previous.isValid() ? m_previous : beforeEverything());
        else
            ActualitzaOdont(*m_chart, DMArxius.FIBDades(), m_visit.patient, OdontogramView(m_views->checkedId()),
                            m_visit.date);
    }

    /// The view of the earlier visit's day, beside the three of the odontogram's own.
    static constexpr int History = 3;
    /// Without an earlier visit the history shows the bare drawing.
    static QDate beforeEverything() { return {1900, 1, 1}; }

    Odontogram* m_chart;
    QButtonGroup* m_views;
    QLabel* m_previousDate = nullptr;
    QDate m_previous;
    OpenVisit m_visit;
    bool m_pointing = false;
};

/// A frame of the chart that opens on the visit's patient and tells when it is being edited.
template <class Frame>
class FramePage : public PageInSight {
public:
    FramePage() : m_frame(new Frame)
    {
        forms::Column{forms::grow(m_frame)}.attachTo(this, 0);
        if constexpr (requires { &Frame::editingChanged; })
            connect(m_frame, &Frame::editingChanged, this, &VisitPage::editingChanged);
    }

    void showVisit(const OpenVisit& visit, bool) override
    {
        m_visit = visit;
        refresh();
    }
    void leaveVisit() override
    {
        forget();
        m_frame->Tancar();
    }

private:
    void read() override
    {
        if constexpr (std::is_same_v<Frame, TfrSituacioBucal>)
            m_frame->Obrir(m_visit.patient, m_visit.module);
        else
            m_frame->Obrir(m_visit.patient, m_visit.visit, m_visit.date);
    }

    Frame* m_frame;
    OpenVisit m_visit;
};

}  // namespace

std::vector<VisitPageMaker> chartPages()
{
    return {
        {"TABOdontograma", VisitPage::tr("Odontograma"), true, [] { return new OdontogramPage; }},
        {"TABPerio_Act", VisitPage::tr("Periodoncia"), true, [] { return new FramePage<TfrPeriodoncia>; }},
        {"TabIndex_Act", VisitPage::tr("Índice de placa"), true, [] { return new FramePage<TfrIndexPlaca>; }},
        {"TABSituacio_Act", VisitPage::tr("Situación bucal inicial"), true,
         [] { return new FramePage<TfrSituacioBucal>; }},
    };
}

}  // namespace chart
