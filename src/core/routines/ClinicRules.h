#pragma once

#include <QDate>

bool TeTractamentsOberts(int visit);

/// Whether a patient's tariff may be changed when booking.
bool TarifesLliures();

/// Stores the patient's surnames split at the first blank, and the kind of identity document.
void SeparaCognoms(int patient);

/// Whether a visit of that date is still within the period in which it may be changed.
bool DadesModificables(bool showMessage, QDate date);
