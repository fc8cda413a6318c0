#pragma once

#include "platform/report/engine/Data.h"
#include "platform/report/render/Document.h"

#include <QMarginsF>

class QWidget;

namespace report {

/// Asks the template's questions, in a dialog named "FPreguntas", and puts the answers among the data's variables.
/// True at once when it has none; false when cancelled.
bool askInputs(QWidget* parent, const Template& layout, Data& data);

/// Asks for the paper, its orientation and the margins, in a dialog named "FPaginaPreview". False when cancelled.
bool askPageSetup(QWidget* parent, QSizeF& paper, QMarginsF& margins);

/// Asks for the recipients, the format and the mail server, in a dialog named "FCorreoPreview", and sends the
/// document attached. False when cancelled; throws net::NetworkError when the server refuses it.
bool mailDocument(QWidget* parent, const Document& document);

}  // namespace report
