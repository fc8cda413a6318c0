/*
 * Looks the state up in a list built once, whose order must therefore follow the state numbers.
 */
#include "patients/visits/StateIcons.h"

namespace patients {

QIcon stateIcon(int state)
{
    static const QList icons{QIcon(":/patients/pending.svg"), QIcon(":/patients/arrived.svg"),
                             QIcon(":/patients/visited.svg"), QIcon(":/patients/absent.svg"),
                             QIcon(":/patients/in-course.svg")};
    return icons.value(state);
}

}  // namespace patients
