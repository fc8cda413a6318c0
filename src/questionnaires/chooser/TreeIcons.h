#pragma once

#include <QIcon>

namespace questionnaires {

/// The pictures of the chooser's tree, by CUETIPODOCUMENTO: 0 a folder, 1 a general model, 2 a speciality's,
/// 3 an administrative one.
QIcon modelTreeIcon(int kind);
/// The pictures of a patient's tree, by CUETIPO: 0 to 2 a group of a model of that type, 3 a filled questionnaire,
/// 4 one sent to be signed.
QIcon instanceTreeIcon(int kind);

}  // namespace questionnaires
