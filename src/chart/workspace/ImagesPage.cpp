#include "chart/workspace/ImagesPage.h"

#include "patients/store/UfrImatges.h"
#include "platform/forms/Layout.h"

namespace chart {

namespace {

class ImagesPage : public VisitPage {
public:
    ImagesPage() : m_store(new TfrImatges("frImatgesGV", 1230))
    {
        forms::Column{forms::grow(m_store)}.attachTo(this, 0);
        // While an item is added the visit cannot be left.
        connect(m_store, &TfrImatges::lockChanged, this, &VisitPage::editingChanged);
    }

    void showVisit(const OpenVisit& visit, bool editable) override
    {
        TfrImatges& s = *m_store;
        // Another patient, or another appointment, starts again at the root; a read-only folder stays so.
        if (s.Pacient != visit.patient) {
            s.Pacient = visit.patient;
            s.TitolPacient = visit.patientName;
            s.CargaComboCla();
        }
        s.Carpeta = 0;
        s.Origen = "GV";
        s.Editable = editable ? visit.visit : 0;
        s.DataReferencia = visit.date;
        s.VeurePaperera = false;
        s.PdfMiniatures("PACIENT", visit.patient);
        s.Refrescar();
    }

    void leaveVisit() override { m_store->Editable = 0; }

    bool showItem(int key, bool edit) override
    {
        if (!m_store->showItem(key))
            return false;
        if (edit)
            m_store->SBEdit_ImgClick();
        return true;
    }

private:
    TfrImatges* m_store;
};

}  // namespace

VisitPageMaker imagesPage()
{
    return {"TabImatges_Act", QObject::tr("Imágenes y documentos"), false, [] { return new ImagesPage; }};
}

}  // namespace chart
