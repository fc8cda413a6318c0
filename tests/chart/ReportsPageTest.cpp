/*
 * Checks that the reports page passes the open visit on to its frame, and that its buttons follow
 * whether the visit may be changed. One page is shown the same visit twice, first read only and
 * then writable.
 */
#include "chart/workspace/ReportsPage.h"
#include "patients/reports/TemplateTree.h"
#include "patients/reports/UfrInformes.h"
#include "platform/base/Clock.h"

#include "support/Clinic.h"

#include <gmock/gmock.h>

namespace {

class ReportsPage : public Clinic {};

TEST_F(ReportsPage, GivesTheFrameTheOpenVisit)
{
    run(R"(insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms) values (1, 'SOL', 'ELENA', 'SOLER');
        insert into s_pacients (pacregistre, pachistorian, pacnom, paccognom1) values (1, 1, 'ANA', 'GIL');)");
    db.execute("insert into visites (visregistre, pacregistre, prfregistre, visdata) values (3, 1, 1, :d)",
               {{"d", Clock::today()}});
    // The report belongs to the patient and visit shown below, so the frame can land on 50 without
    // anything being chosen.
    db.execute("insert into informes (infregistre, pacregistre, visregistre, inftipodocumento, inftitulo, infdata) "
               "values (50, 1, 3, 1, 'Alta', :d)",
               {{"d", Clock::today()}});
    const chart::VisitPageMaker maker = chart::reportsPage();
    EXPECT_EQ(maker.name, "tsInformes");
    std::unique_ptr<chart::VisitPage> page(maker.make());
    chart::OpenVisit visit;
    visit.visit = 3;
    visit.patient = 1;
    visit.professional = 1;
    visit.date = Clock::today();
    page->showVisit(visit, false);
    auto& frame = find<TfrInformes>(*page, "frInformes");
    EXPECT_EQ(frame.current(), 50);
    EXPECT_EQ(frame.Visita, 3);
    EXPECT_FALSE(isEnabled(*page, "sbNuevo"));  // The visit is read only.
    // Reusing the page proves that the buttons are switched back on, not merely set once at
    // creation.
    page->showVisit(visit, true);
    EXPECT_TRUE(isEnabled(*page, "sbNuevo"));
    EXPECT_TRUE(isEnabled(*page, "sbEditar"));
}

}  // namespace
