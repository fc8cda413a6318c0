/*
 * Translates between the numeric codes of data fields, their identifiers and their printed
 * captions, and reads the code or the formula that a hint text carries. A hint starts with a
 * number and a blank; NumeroDato() extracts that number, which TextoDato() can turn into a
 * caption. The hint functions instead recognise two fixed beginnings and return what follows them.
 */
#include "questionnaires/items/Data.h"

#include <QCoreApplication>
#include <QStringList>

namespace questionnaires {

// The position of a name is its code, so "Paciente" is 1 and "Formulacalculada" is 25. The
// captions in TextoDato() follow the same order, so an entry inserted in the middle of one list
// would shift every later code and put the two out of step. The list is built once and outlives
// the call, which is why a reference can be returned.
const QStringList& datoNames()
{
    static const QStringList names{"Ninguno",
                                   "Paciente",
                                   "Profesional",
                                   "Fecha",
                                   "NHistoria",
                                   "Direccion",
                                   "CodigoPostal",
                                   "Localidad",
                                   "Provincia",
                                   "Telefono1",
                                   "Telefono2",
                                   "Mutua",
                                   "RemitidoPor",
                                   "NombreClinica",
                                   "DireccionClinica",
                                   "NifClinica",
                                   "PoblacionClinica",
                                   "CodPostalClinica",
                                   "FechaNacimiento",
                                   "Sexo",
                                   "EstadoCivil",
                                   "NSS",
                                   "Profesionpaciente",
                                   "NIFPaciente",
                                   "EmailPaciente",
                                   "Formulacalculada",
                                   "EdadPaciente",
                                   "Contador",
                                   "CategoriaProfesional",
                                   "PrimerPresupuesto",
                                   "FechaPresupuesto",
                                   "ImportePrimerPres",
                                   "CobradoPrimerPres",
                                   "OrigenPaciente",
                                   "NumeroPoliza",
                                   "NombrePaciente",
                                   "PrimerApellido",
                                   "SegundoApellido",
                                   "NumColegiado",
                                   "NombreCuestionario",
                                   "FechaCreaCuestionario",
                                   "FechaUltModifCuestionario"};
    return names;
}

// Position is the code here too: 0 for "Maestro", 1 for "Detalle".
const QStringList& rolComboNames()
{
    static const QStringList names{"Maestro", "Detalle"};
    return names;
}

// Gives the caption for a code, or `current` unchanged when the code lies outside the list, as
// with -1 or 42. Codes 0 and 25 are inside it and have an empty caption, so they give empty text
// and not `current`.
QString TextoDato(int code, const QString& current)
{
    // The captions are the system's own and stay as they are in every language: printed forms show them.
    static const QStringList captions{"",
                                      "Paciente",
                                      "Profesional",
                                      "Fecha",
                                      "Nº Historia",
                                      "Dirección",
                                      "Código postal",
                                      "Localidad",
                                      "Provincia",
                                      "Teléfono 1",
                                      "Teléfono 2",
                                      "Mutua",
                                      "Remitido por",
                                      "Nombre Clínica",
                                      "Dirección Clínica",
                                      "NIF Clínica",
                                      "Población Clínica",
                                      "CP CLinica",
                                      "Fecha Nacimiento",
                                      "Sexo",
                                      "Estado Civil",
                                      "Nº Seg. Social",
                                      "Profesión",
                                      "NIF Paciente",
                                      "Email Pac.",
                                      "",
                                      "Edad Pac.",
                                      "Contador",
                                      "Categoria del Profesional",
                                      "Primer Presupuesto",
                                      "Fecha Presupuesto",
                                      "Importe Primer Presupuesto",
                                      "Importe Cobrado Presupuesto",
                                      "Origen Paciente",
                                      "Nº Poliza",
                                      "Nombre del Paciente",
                                      "Primer Apellido",
                                      "Segundo Apellido",
                                      "Nº Colegiado",
                                      "Nombre cuestionario",
                                      "Fecha creación cuestionario",
                                      "Fecha última modificación cuestionario"};
    return code >= 0 && code < captions.size() ? captions[code] : current;
}

// Reads the number before the first blank, so "4 Nº Historia" gives 4. The result is 0 when there
// is no blank, as in "12", when the text starts with one, or when what precedes it is no whole
// number; a caller cannot tell these from a real code 0. The number is not checked against the
// list, so "99 x" gives 99.
int NumeroDato(const QString& text)
{
    const qsizetype blank = text.indexOf(' ');
    if (blank < 0)
        return 0;
    bool ok = false;
    const int code = text.left(blank).toInt(&ok);
    return ok ? code : 0;
}

// The match is exact, including case and the blank after the colon: "25 Formula:" alone does not
// count. Both beginnings have the same length, on which formulaOfHint() depends.
bool hintHasFormula(const QString& hint)
{
    return hint.startsWith("25 Formula: ") || hint.startsWith("18 Formula: ");
}

QString formulaOfHint(const QString& hint)
{
    // 12 is the length of "25 Formula: ", so "25 Formula: [EDAD]" gives "[EDAD]". A hint that ends
    // right after the beginning gives empty text, the same as a hint with no formula, although
    // hintHasFormula() is true for it.
    return hintHasFormula(hint) ? hint.mid(12) : QString();
}

}  // namespace questionnaires
