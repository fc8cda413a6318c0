#include "questionnaires/filling/Datums.h"

#include "platform/base/Clock.h"
#include "platform/db/Connection.h"

namespace questionnaires {

namespace {

QString dateText(const db::Value& value)
{
    return value.isNull() ? QString() : value.toDate().toString("dd/MM/yyyy");
}

QString numberText(const db::Value& value)
{
    return value.isNull() ? QString() : value.toString().replace(u'.', u',');
}

/// The free text when it is not blank, else the catalogue's name.
QString eitherOf(const db::Value& free, const db::Value& catalogue)
{
    return free.toString().trimmed().isEmpty() ? catalogue.toString() : free.toString();
}

}  // namespace

int ageAt(QDate birth, QDate day)
{
    if (!birth.isValid() || !day.isValid() || day < birth)
        return 0;
    int years = day.year() - birth.year();
    if (day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day()))
        --years;
    return years;
}

void AutomaticData::setPatient(int patient)
{
    if (patient != m_patient)
        m_patientRow.reset();
    m_patient = patient;
}

void AutomaticData::setProfessional(int professional)
{
    if (professional != m_professional)
        m_professionalRow.reset();
    m_professional = professional;
}

const db::Row& AutomaticData::patient()
{
    if (!m_patientRow)
        m_patientRow = m_db.selectRow(R"(
            select p.*, b.pobnom, b.pobprovincia, r.procnom as refnomcomplert, o.orgnom, t.trfdescripcio as mutnom
            from s_pacients p
            left join s_poblacions b on b.pobregistre = p.pobregistre
            left join s_procedencias r on r.procregistre = p.procregistre
            left join s_origenes o on o.orgregistre = p.orgregistre
            left join tarifes t on t.trfregistre = p.trfregistre
            where p.pacregistre = :patient)",
                                      {{"patient", m_patient}});
    return *m_patientRow;
}

const db::Row& AutomaticData::professional()
{
    if (!m_professionalRow)
        m_professionalRow = m_db.selectRow("select prfnomcomplert, colegiado, catregistre from s_professionals "
                                           "where prfregistre = :professional",
                                           {{"professional", m_professional}});
    return *m_professionalRow;
}

const db::Row& AutomaticData::clinic()
{
    if (!m_clinicRow)
        m_clinicRow = m_db.selectRow("select first 1 nomclinica, adreca_clinica, nif_clinica, poblacio_clinica, "
                                     "cp_clinica from parametres order by terminal");
    return *m_clinicRow;
}

db::Value AutomaticData::firstBudget(const char* column)
{
    return m_db.selectValue(
        QString("select first 1 %1 from pressupostos where pacregistre = :patient order by preregistre + 0")
            .arg(column),
        {{"patient", m_patient}});
}

QString AutomaticData::text(Tdato datum)
{
    const auto ofPatient = [this](const char* column) {
        const db::Row& row = patient();
        return row ? row[column].toString() : QString();
    };
    const auto ofProfessional = [this](const char* column) {
        const db::Row& row = professional();
        return row ? row[column].toString() : QString();
    };
    const auto ofClinic = [this](const char* column) {
        const db::Row& row = clinic();
        return row ? row[column].toString() : QString();
    };
    switch (datum) {
    case Tdato::Paciente: return ofPatient("PACNOMCOMPLERT");
    case Tdato::Profesional: return ofProfessional("PRFNOMCOMPLERT");
    case Tdato::Fecha: return m_date.date().toString("dd/MM/yyyy");
    case Tdato::NHistoria: return ofPatient("PAC_HISTORIA_VISIBLE");
    case Tdato::Direccion: return ofPatient("PACADRECA");
    case Tdato::CodigoPostal: return ofPatient("PACCP");
    case Tdato::Localidad: return ofPatient("POBNOM");
    case Tdato::Provincia: return ofPatient("POBPROVINCIA");
    case Tdato::Telefono1: return ofPatient("PACTELEFON1");
    case Tdato::Telefono2: return ofPatient("PACTELEFON2");
    case Tdato::Mutua: return ofPatient("MUTNOM");
    case Tdato::RemitidoPor:
        return patient() ? eitherOf(patient()["PROCEDENCIA_OTROS"], patient()["REFNOMCOMPLERT"]) : QString();
    case Tdato::NombreClinica: return ofClinic("NOMCLINICA");
    case Tdato::DireccionClinica: return ofClinic("ADRECA_CLINICA");
    case Tdato::NifClinica: return ofClinic("NIF_CLINICA");
    case Tdato::PoblacionClinica: return ofClinic("POBLACIO_CLINICA");
    case Tdato::CodPostalClinica: return ofClinic("CP_CLINICA");
    case Tdato::FechaNacimiento: return patient() ? dateText(patient()["PACNAIXEMENT"]) : QString();
    case Tdato::Sexo: return ofPatient("PACSEXE");
    case Tdato::EstadoCivil: return ofPatient("PACESTCIVIL");
    case Tdato::NSS: return ofPatient("PACNSS");
    case Tdato::Profesionpaciente: return ofPatient("PACPROFESSIO");
    case Tdato::NIFPaciente: return ofPatient("PACNIF");
    case Tdato::EmailPaciente: return ofPatient("PACEMAIL");
    case Tdato::EdadPaciente: {
        if (!patient())
            return {};
        const QDate birth = patient()["PACNAIXEMENT"].toDate();
        if (ageAt(birth, Clock::today()) == 0)
            return {};
        const QDate day = m_date.isValid() ? m_date.date() : Clock::today();
        return QString::number(ageAt(birth, day));
    }
    case Tdato::CategoriaProfesional:
        return professional() ? m_db.selectValue("select catnom from moduls_categories where catregistre = :category",
                                                 {{"category", professional()["CATREGISTRE"]}})
                                    .toString()
                              : QString();
    case Tdato::PrimerPresupuesto: return firstBudget("prenumero_txt").toString();
    case Tdato::FechaPresupuesto: return dateText(firstBudget("predata"));
    case Tdato::ImportePrimerPres: return numberText(firstBudget("import_total"));
    case Tdato::CobradoPrimerPres: return numberText(firstBudget("import_facturat"));
    case Tdato::OrigenPaciente: return patient() ? eitherOf(patient()["ORIGEN_OTROS"], patient()["ORGNOM"]) : QString();
    case Tdato::NumeroPoliza: return ofPatient("PACPOLISSA");
    case Tdato::NombrePaciente: return ofPatient("PACNOM");
    case Tdato::PrimerApellido: return ofPatient("PACCOGNOM1");
    case Tdato::SegundoApellido: return ofPatient("PACCOGNOM2");
    case Tdato::NumColegiado: return ofProfessional("COLEGIADO");
    default: return {};
    }
}

}  // namespace questionnaires
