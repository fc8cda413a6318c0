#pragma once

#include <QIcon>

/// The pictures of an appointment, for every list that shows one. A value without a picture gives a null icon.
namespace agenda {

/// For CITESTAT, ICONO and NUMICONO: 0 to 4 the states, 5 a blocked hour, 10 an absence, 13 a holiday.
QIcon stateIcon(int icon);

/// For CONFIRMADO.
QIcon confirmationIcon(int confirmation);

/// For CITTIPUS.
QIcon kindIcon(int kind);

/// For the TIPUS of a special note.
QIcon noteIcon(int importance);

/// For the ESTAT of a movement: 1 deleted, 2 copied, 3 moved.
QIcon movementIcon(int movement);

}  // namespace agenda
