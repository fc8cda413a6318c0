#include "patients/signatures/UFPrint_Signatura.h"

#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/ULlistats.h"
#include "patients/signatures/UFFirmaElec.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

namespace {

const QString consent = "1110";

}  // namespace

TFPrint_Signatura::TFPrint_Signatura(QWidget* parent)
    : Dialog("FPrint_Signatura", tr("Consentimiento informado"), parent)
{
    forms::Column{
        forms::note(tr("El consentimiento puede imprimirse para que el paciente lo firme en papel, o firmarse "
                       "electrónicamente.")),
        forms::Buttons{forms::button("bImprimir", tr("Imprimir Consentimiento"), "document-print",
                                     [this] {
                                         print();
                                         accept();
                                     }),
                       forms::button("bFirmar", tr("Firma eléctronica Consentimiento"), "document-sign",
                                     [this] {
                                         sign();
                                         accept();
                                     }),
                       forms::rejectButton("bCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
}

QString TFPrint_Signatura::master() const
{
    return listings::masterOf(consent.toInt(), FValors.Idioma).replace(":pacient", QString::number(Pacient));
}

bool TFPrint_Signatura::Mostrar()
{
    const bool signing =
        DMArxius.FIBDades().selectValue("select count(*) from s_empreses where activa = 1 and fe_activa = 1").toInt() >
        0;
    if (signing)
        run();
    else
        print();
    return true;
}

void TFPrint_Signatura::print()
{
    Llistar(consent, this, master());
}

void TFPrint_Signatura::sign()
{
    QByteArray pdf;
    if (!LlistatPDFStream(consent, this, master(), pdf, FValors.Idioma))
        return;
    const int patient = Pacient;
    patients::SignatureDocument document{tr("Firma eléctronica Consentimiento"),
                                         patients::Signant::Kind::Patient,
                                         0,
                                         patient,
                                         pdf,
                                         [patient](db::Connection& db, int request) {
                                             db.execute("update s_pacients set paclopd = '1', sdoregistre = :request "
                                                        "where pacregistre = :patient",
                                                        {{"request", request}, {"patient", patient}});
                                         }};
    if (patients::signDocument(document, nullptr, this))
        GravaAuditoria(FValors.Usuari, Seccio, "FIRMAR CONSENTIMIENTO", {}, patient);
}
