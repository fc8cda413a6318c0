#pragma once

#include <QString>

namespace questionnaires {

/// The automatic datum that a text item shows, stored by its enumerator's name.
enum class Tdato {
    Ninguno,
    Paciente,
    Profesional,
    Fecha,
    NHistoria,
    Direccion,
    CodigoPostal,
    Localidad,
    Provincia,
    Telefono1,
    Telefono2,
    Mutua,
    RemitidoPor,
    NombreClinica,
    DireccionClinica,
    NifClinica,
    PoblacionClinica,
    CodPostalClinica,
    FechaNacimiento,
    Sexo,
    EstadoCivil,
    NSS,
    Profesionpaciente,
    NIFPaciente,
    EmailPaciente,
    Formulacalculada,
    EdadPaciente,
    Contador,
    CategoriaProfesional,
    PrimerPresupuesto,
    FechaPresupuesto,
    ImportePrimerPres,
    CobradoPrimerPres,
    OrigenPaciente,
    NumeroPoliza,
    NombrePaciente,
    PrimerApellido,
    SegundoApellido,
    NumColegiado,
    NombreCuestionario,
    FechaCreaCuestionario,
    FechaUltModifCuestionario,
};
constexpr int datoCount = 42;

/// The role of a drop-down list within its option list.
enum class TRolCombo { Maestro, Detalle };

/// The stored names of both enumerations, in the order of their codes.
const QStringList& datoNames();
const QStringList& rolComboNames();

/// The caption that an item shows for a datum in the designer; empty for 0 and 25, and `current` for codes outside
/// the enumeration.
QString TextoDato(int code, const QString& current = {});

/// The datum code at the front of a hint: the text before its first blank as an integer, else 0.
int NumeroDato(const QString& text);

/// The formula that an older item keeps in its hint ("25 Formula: ..." or "18 Formula: "), or none.
bool hintHasFormula(const QString& hint);
QString formulaOfHint(const QString& hint);

}  // namespace questionnaires
