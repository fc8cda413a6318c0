#pragma once

#include <QIcon>

namespace patients {

/// The picture of an appointment's state, 0 to 4; a null icon for any other number.
QIcon stateIcon(int state);

}  // namespace patients
