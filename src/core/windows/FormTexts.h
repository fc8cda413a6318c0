#pragma once

#include <QStringList>

class QObject;
class QWidget;

/// Adds to S_COMPONENTES_APLICACION the captions and hints of the form that it lacks, in the languages 0 to 5.
void GravaTextosFormulari(const QWidget& form);

/// Gives the form's components the texts stored for the program's language.
void AplicaTextosFormulari(QWidget& form);

/// Gives the formats of the form's datasets the clinic's number of decimals.
void AplicaDecimals(const QObject& form);

/// The names that more than one of the form's translatable or protected components carry. Stored texts and rights
/// find a component by its name, so they would reach only the first of them.
QStringList sharedComponentNames(const QWidget& form);
