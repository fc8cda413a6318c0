/*
 * Drives the patient windows on the sample clinic's data and saves a picture of each. Both tests
 * take the patient with the most appointments, so there is something to see. The first opens the
 * patient file, goes through its tabs and dialogs and pictures the dialogs from handlers given to
 * onDialog; the second shows the visits frame by itself in a plain widget. A handler has to be
 * registered before the click, exec or Mostrar that opens its dialog.
 */
#include "core/windows/ModuleWindows.h"
#include "patients/record/UHuecos.h"
#include "patients/record/UPacients2.h"
#include "patients/record/UPacientsDocs.h"
#include "patients/record/UPacientsObs.h"
#include "patients/record/UfrPacients.h"
#include "patients/visits/UfrVisitasPac.h"
#include "support/Clinic.h"

#include <QBuffer>
#include <QPainter>

using PatientScreenshots = SampleClinic;

namespace {

/// The sample patient with most appointments.
int busiestPatient(db::Connection& db)
{
    // Equal counts are settled by the lower pacregistre, so the same data gives the same patient
    // on every run.
    return db
        .selectValue("select first 1 pacregistre from s_citacions where pacregistre > 0 "
                     "group by 1 order by count(*) desc, 1")
        .toInt();
}

}  // namespace

TEST_F(PatientScreenshots, TheRecordAndItsDialogs)
{
    const int patient = busiestPatient(db);
    run(QString(R"(
        insert into s_pacients_vies (pacregistre, tviregistre, tipus, via, numero, pis, porta)
        values (%1, 14, 'C/', 'MAJOR', '12', '3', 'B');
        update s_pacients set pacobservacions = 'Prefiere las citas por la tarde. Avisar con un día de antelación.'
        where pacregistre = %1;)")
            .arg(patient));
    QImage card(540, 340, QImage::Format_RGB32);
    card.fill(QColor(210, 225, 240));
    QPainter(&card).drawText(card.rect(), Qt::AlignCenter, "DOCUMENTO NACIONAL DE IDENTIDAD");
    QByteArray png;
    QBuffer buffer(&png);
    card.save(&buffer, "PNG");
    for (const int number : {1, 2})
        db.execute("insert into imatges (imgregistre, pacregistre, claregistre, imgtipo, imgnum, imgdata, imagen) "
                   "values (:n, :p, -1, -1, :n, current_timestamp, :imagen)",
                   {{"n", number}, {"p", patient}, {"imagen", png}});
    TFPacients2& file = *ObrirFormulari<TFPacients2>();
    file.frame().showPatient(patient);
    screenshot(file, "patient-file");
    click(file, "tsEconomics");
    screenshot(file, "patient-file-economics");
    click(file, "tsAltres");
    // Editing starts before the address and document dialogs are opened, and is cancelled once
    // both have been pictured.
    click(file, "sbEditarPac");
    onDialog("FPacientsTVias", [](QDialog& dialog) { screenshot(dialog, "patient-address"); });
    click(file, "JvXPButton1");
    onDialog("FPacientsDocs", [](QDialog& dialog) { screenshot(dialog, "patient-documents"); });
    click(file, "dxBtnDocs");
    click(file, "sbCancelPac");

    onDialog("FPacientsObs", [](QDialog& dialog) { screenshot(dialog, "patient-remarks"); });
    TFPacientsObs remarks(&file);
    remarks.Pacient = patient;
    remarks.exec();

    // Patients numbered 3, 4 and 9 move to 50003, 50004 and 50009, which leaves gaps for the
    // window of free numbers to list.
    run("update s_pacients set pachistorian = pachistorian + 50000 where pachistorian in (3, 4, 9);");
    onDialog("FHuecos", [](QDialog& dialog) { screenshot(dialog, "patient-free-numbers"); });
    TFHuecos(&file).Mostrar("HISTORIA");
}

TEST_F(PatientScreenshots, TheVisitsFrame)
{
    QWidget host;
    auto* visits = new TfrVisitasPac(&host);
    // The patient and the prices are set before Abrir, which is called once for this frame.
    visits->Pacient = busiestPatient(db);
    visits->AmbPreus = true;
    visits->Abrir();
    (new QVBoxLayout(&host))->addWidget(visits);
    host.resize(1000, 560);
    showWindow(host);
    screenshot(host, "patient-visits");
}
